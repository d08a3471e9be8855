#pragma once
// What both benchmarks share: timing one piece of work, and the boards they draw.

#include <chrono>
#include <string>
#include <vector>

#include "BallView.h"

template <class F>
double Seconds(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(end - start).count();
}

inline std::vector<std::string> Uniform(char letter) {
  return std::vector<std::string>(kRows, std::string(kCols, letter));
}

// Two colours in a checkerboard: no two touching balls share a colour.
inline std::vector<std::string> Checkerboard() {
  std::vector<std::string> rows = Uniform('G');
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) rows[row][col] = (row + col) % 2 == 0 ? 'G' : 'P';
  return rows;
}
