# Warnings every target of ours is built with; linked PRIVATE so they never leak to users of a target.
add_library(zelbrin_warnings INTERFACE)
target_compile_options(zelbrin_warnings INTERFACE
  -Wall        # the common set
  -Wextra      # unused parameters, signed/unsigned comparisons and the like
  -Wpedantic   # no compiler extensions: the same source builds with MinGW
  -Wshadow     # a local hiding a member is a classic source of board-index bugs
  -Wconversion # narrowing between the 32-bit scores and wider integers
  # Emscripten's clang counts signedness in -Wconversion, which GCC keeps apart: the sources index
  # arrays with int, as GCC lets them.
  $<$<BOOL:${EMSCRIPTEN}>:-Wno-sign-conversion>
  $<$<BOOL:${ZELBRIN_WERROR}>:-Werror>)
