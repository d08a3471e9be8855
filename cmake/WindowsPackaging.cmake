# The Windows game packed for players: `cmake --build <build> --target windows_packages` (`./run windows`)
# makes zelbrin-<version>-win64.zip (a folder with the stripped zelbrin.exe and readme.txt) and, with NSIS's
# makensis, the installer zelbrin-<version>-win64-setup.exe of the same two files.
set(ZELBRIN_PACKAGE_NAME zelbrin-${PROJECT_VERSION}-win64)
set(stage ${CMAKE_BINARY_DIR}/win64)
set(folder ${stage}/${ZELBRIN_PACKAGE_NAME})
set(zip ${CMAKE_BINARY_DIR}/${ZELBRIN_PACKAGE_NAME}.zip)
set(setup ${CMAKE_BINARY_DIR}/${ZELBRIN_PACKAGE_NAME}-setup.exe)

# Notepad reads CRLF lines everywhere.
configure_file(${PROJECT_SOURCE_DIR}/windows/readme.txt.in ${folder}/readme.txt @ONLY NEWLINE_STYLE CRLF)
add_custom_command(OUTPUT ${folder}/zelbrin.exe
  COMMAND ${CMAKE_STRIP} -o ${folder}/zelbrin.exe $<TARGET_FILE:zelbrin>
  DEPENDS zelbrin
  COMMENT "Stripping zelbrin.exe for the packages"
  VERBATIM)
add_custom_command(OUTPUT ${zip}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
  COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip ${ZELBRIN_PACKAGE_NAME}/zelbrin.exe
          ${ZELBRIN_PACKAGE_NAME}/readme.txt
  WORKING_DIRECTORY ${stage}
  DEPENDS ${folder}/zelbrin.exe ${folder}/readme.txt
  COMMENT "Packing ${ZELBRIN_PACKAGE_NAME}.zip"
  VERBATIM)
set(packages ${zip})

find_program(ZELBRIN_MAKENSIS makensis PATHS "C:/Program Files (x86)/NSIS" "C:/Program Files/NSIS")
if(ZELBRIN_MAKENSIS)
  set(script ${PROJECT_SOURCE_DIR}/windows/installer.nsi)
  set(icon ${PROJECT_SOURCE_DIR}/app/forms/pictures/zelbrin.ico)
  add_custom_command(OUTPUT ${setup}
    COMMAND ${ZELBRIN_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DSOURCE=${folder} -DICON=${icon}
            -DOUTFILE=${setup} ${script}
    DEPENDS ${script} ${icon} ${folder}/zelbrin.exe ${folder}/readme.txt
    COMMENT "Making ${ZELBRIN_PACKAGE_NAME}-setup.exe with NSIS"
    VERBATIM)
  list(APPEND packages ${setup})
else()
  message(WARNING "makensis (Debian's nsis) not found: windows_packages makes the zip only")
endif()
add_custom_target(windows_packages DEPENDS ${packages})
