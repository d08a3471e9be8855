# clang-tidy over the product's C++ sources as they are compiled, with the checks of .clang-tidy; a
# finding fails the build. On in the sanitizer build of `./run test`, so a developer's own build pays
# nothing for it. The sources generated in the build folder are passed over.
option(ZELBRIN_CLANG_TIDY "Run clang-tidy on each source as it is compiled; a finding is an error" OFF)
if(ZELBRIN_CLANG_TIDY)
  find_program(ZELBRIN_CLANG_TIDY_PROGRAM NAMES clang-tidy clang-tidy-14 REQUIRED)
  set(CMAKE_CXX_CLANG_TIDY ${CMAKE_COMMAND} -E env ZELBRIN_BINARY_DIR=${CMAKE_BINARY_DIR}
      ${CMAKE_CURRENT_LIST_DIR}/clang-tidy-sources ${ZELBRIN_CLANG_TIDY_PROGRAM})
endif()
