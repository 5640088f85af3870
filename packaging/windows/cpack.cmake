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

# CMake's own installer script, made a 64-bit Unicode installer that speaks only Russian and
# without its page about PATH, which this program does not touch.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in script)
string(REGEX REPLACE "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+"
       "  !insertmacro MUI_LANGUAGE \"Russian\"\n" script "${script}")
string(REPLACE "  Page custom InstallOptionsPage\n" "" script "${script}")
string(REPLACE "\"Uninstall failed.\"" "\"Не удалось удалить программу.\"" script "${script}")
string(REPLACE "@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?"
       "Программа «@CPACK_NSIS_PACKAGE_NAME@» уже установлена.$\\n$\\nУдалить старую версию перед установкой новой?"
       script "${script}")
string(REPLACE "; CPack install script designed for a nmake build\n"
       "Unicode true\nTarget amd64-unicode\n" script "${script}")
set(nsis_dir ${CMAKE_CURRENT_BINARY_DIR}/nsis)
file(WRITE ${nsis_dir}/NSIS.template.in "${script}")
list(PREPEND CMAKE_MODULE_PATH ${nsis_dir})
