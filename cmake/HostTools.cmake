# Programs of the build machine that the build runs (the layouts' generator, the logo's decoder).
#
# zelbrin_host_tool(<name> <source dir>) makes the program <name> of the project in <source dir> known as
# the global properties <name>_PROGRAM (its path) and <name>_TARGET (what to depend on). In a native
# build the project is part of this build. In a cross build (MinGW-w64 on Linux) it is built by
# ExternalProject as a project of its own, configured without the toolchain file, so with the build
# machine's compiler (ZELBRIN_HOST_CXX chooses another); the cross build depends on its program like on
# any file.
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(ZELBRIN_HOST_CXX "" CACHE FILEPATH "C++ compiler of the build machine, for its tools (empty: the default)")
endif()

function(zelbrin_host_tool name source_dir)
  if(NOT CMAKE_CROSSCOMPILING)
    add_subdirectory(${source_dir} ${CMAKE_BINARY_DIR}/tools/${name})
    set_property(GLOBAL PROPERTY ${name}_PROGRAM $<TARGET_FILE:${name}>)
    set_property(GLOBAL PROPERTY ${name}_TARGET ${name})
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/tools/${name}-host)
  set(args -DCMAKE_BUILD_TYPE=Release -DZELBRIN_WERROR=${ZELBRIN_WERROR} -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${dir}/bin)
  if(ZELBRIN_HOST_CXX)
    list(APPEND args -DCMAKE_CXX_COMPILER=${ZELBRIN_HOST_CXX})
  endif()
  set(suffix "")
  if(CMAKE_HOST_WIN32)
    set(suffix .exe)
  endif()
  set(program ${dir}/bin/${name}${suffix})
  ExternalProject_Add(${name}_host
    SOURCE_DIR ${source_dir}
    BINARY_DIR ${dir}/build
    PREFIX ${dir}
    CMAKE_ARGS ${args}
    BUILD_ALWAYS TRUE          # its own build decides what is out of date
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${program}
    EXCLUDE_FROM_ALL TRUE      # built only for a target that needs it
    USES_TERMINAL_BUILD TRUE)
  set_property(GLOBAL PROPERTY ${name}_PROGRAM ${program})
  set_property(GLOBAL PROPERTY ${name}_TARGET ${name}_host)
endfunction()
