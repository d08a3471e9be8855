# The layouts of every front end: zelbrin_uigen turns the Designer forms into ui_<form>.h, code that makes
# the controls through the windowing layer's own API.
#
# The generator runs on the build machine. In a native build it is a target of this build. In a cross
# build (MinGW-w64 on Linux) it is built by ExternalProject as a project of its own, configured without
# the toolchain file, so with the build machine's compiler (ZELBRIN_HOST_CXX chooses another); the cross
# build depends on its program like on any file.
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(ZELBRIN_HOST_CXX "" CACHE FILEPATH "C++ compiler of the build machine, for zelbrin_uigen (empty: the default)")
  set(_zelbrin_uigen_dir ${CMAKE_BINARY_DIR}/tools/uigen-host)
  set(_zelbrin_uigen_args -DCMAKE_BUILD_TYPE=Release -DZELBRIN_WERROR=${ZELBRIN_WERROR}
      -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${_zelbrin_uigen_dir}/bin)
  if(ZELBRIN_HOST_CXX)
    list(APPEND _zelbrin_uigen_args -DCMAKE_CXX_COMPILER=${ZELBRIN_HOST_CXX})
  endif()
  if(CMAKE_HOST_WIN32)
    set(_zelbrin_uigen_suffix .exe)
  endif()
  set(ZELBRIN_UIGEN ${_zelbrin_uigen_dir}/bin/zelbrin_uigen${_zelbrin_uigen_suffix})
  ExternalProject_Add(zelbrin_uigen_host
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../tools/uigen
    BINARY_DIR ${_zelbrin_uigen_dir}/build
    PREFIX ${_zelbrin_uigen_dir}
    CMAKE_ARGS ${_zelbrin_uigen_args}
    BUILD_ALWAYS TRUE          # its own build decides what is out of date
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${ZELBRIN_UIGEN}
    EXCLUDE_FROM_ALL TRUE      # built only for a target that has layouts
    USES_TERMINAL_BUILD TRUE)
  set(_zelbrin_uigen_target zelbrin_uigen_host)
else()
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/uigen ${CMAKE_BINARY_DIR}/tools/uigen)
  set(ZELBRIN_UIGEN $<TARGET_FILE:zelbrin_uigen>)
  set(_zelbrin_uigen_target zelbrin_uigen)
endif()
set_property(GLOBAL PROPERTY ZELBRIN_UIGEN ${ZELBRIN_UIGEN})
set_property(GLOBAL PROPERTY ZELBRIN_UIGEN_TARGET ${_zelbrin_uigen_target})

# zelbrin_layouts(<target> <ui files...>)
# Generates ui_<name>.h for each form into <target's binary dir>/layouts at build time, again whenever
# the form or the generator changes, and puts that folder on the target's include path.
function(zelbrin_layouts target)
  get_property(generator GLOBAL PROPERTY ZELBRIN_UIGEN)
  get_property(generator_target GLOBAL PROPERTY ZELBRIN_UIGEN_TARGET)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(out_dir ${binary_dir}/${target}_layouts)
  set(headers)
  foreach(form IN LISTS ARGN)
    get_filename_component(form ${form} ABSOLUTE)
    get_filename_component(name ${form} NAME_WE)
    set(header ${out_dir}/ui_${name}.h)
    add_custom_command(OUTPUT ${header}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${generator} ${form} ${header}
      DEPENDS ${form} ${generator} ${generator_target}
      COMMENT "Generating the layout ui_${name}.h"
      VERBATIM)
    list(APPEND headers ${header})
  endforeach()
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PRIVATE ${out_dir})
endfunction()
