# The Windows packages: a portable zip of the deployed program and an installer made with NSIS,
# in Russian, with a Start-menu shortcut, an uninstaller registered with Windows and a silent
# mode (/S, NSIS's own).
set(title "Регулирование силы тока реостатом")
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/setup_file_name.cmake)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Rheostat Lab") # Latin, as the paths of shortcuts keep them
set(CPACK_PACKAGE_EXECUTABLES rheostat ${title}) # the Start-menu shortcut, the program's icon
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_PACKAGE_NAME ${title})
set(CPACK_NSIS_DISPLAY_NAME ${title})
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_INSTALLED_ICON_NAME rheostat.exe)
set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_BINARY_DIR}/windows/rheostat.ico)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})

# CMake's own installer script, in Russian and 64-bit, without its page about PATH.
include(${CMAKE_CURRENT_LIST_DIR}/nsis_template.cmake)
set(nsis_dir ${CMAKE_CURRENT_BINARY_DIR}/nsis)
write_nsis_template(${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in
                    ${nsis_dir}/NSIS.template.in)
list(PREPEND CMAKE_MODULE_PATH ${nsis_dir})
