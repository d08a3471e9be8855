#pragma once
// Names each case of a table-driven test by what its PrintTo prints (its name), so that the test's name
// and a failure's "GetParam() = ..." both say which case it was.

#include <gtest/gtest.h>

#include <string>

struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& test) const {
    return testing::PrintToString(test.param);
  }
};
