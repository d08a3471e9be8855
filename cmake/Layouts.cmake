# The layouts of every front end: zelbrin_uigen turns the Designer forms into ui_<form>.h, code that makes
# the controls through the windowing layer's own API.
# The generator is a program of the build machine (HostTools.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/HostTools.cmake)
zelbrin_host_tool(zelbrin_uigen ${CMAKE_CURRENT_LIST_DIR}/../tools/uigen)

# zelbrin_layouts(<target> <ui files...>)
# Generates ui_<name>.h for each form into <target's binary dir>/layouts at build time, again whenever
# the form or the generator changes, and puts that folder on the target's include path.
function(zelbrin_layouts target)
  get_property(generator GLOBAL PROPERTY zelbrin_uigen_PROGRAM)
  get_property(generator_target GLOBAL PROPERTY zelbrin_uigen_TARGET)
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
