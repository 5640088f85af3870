# CMake's own installer script, made a 64-bit Unicode installer that speaks only Russian and
# without its page about PATH, which this program does not touch. Each change must find the
# words it replaces: a CMake whose template reads differently stops the configuring rather than
# make an installer without them.

function(_nsis_replace regex from to)
    if(regex)
        string(REGEX MATCH "${from}" found "${script}")
    else()
        string(FIND "${script}" "${from}" at)
        set(found ${at})
        if(at EQUAL -1)
            set(found "")
        endif()
    endif()
    if(found STREQUAL "")
        message(FATAL_ERROR "CMake's NSIS template ${template} lacks the text to change:\n"
                            "  ${from}\n"
                            "The installer would not be the one intended; adapt "
                            "packaging/windows/nsis_template.cmake to this CMake's template.")
    endif()
    if(regex)
        string(REGEX REPLACE "${from}" "${to}" script "${script}")
    else()
        string(REPLACE "${from}" "${to}" script "${script}")
    endif()
    set(script "${script}" PARENT_SCOPE)
endfunction()

# Writes the changed template read from `template` into `destination`.
function(write_nsis_template template destination)
    file(READ "${template}" script)
    _nsis_replace(ON "(  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n)+"
                  "  !insertmacro MUI_LANGUAGE \"Russian\"\n")
    _nsis_replace(OFF "  Page custom InstallOptionsPage\n" "")
    _nsis_replace(OFF "\"Uninstall failed.\"" "\"Не удалось удалить программу.\"")
    _nsis_replace(OFF "@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?"
                  "Программа «@CPACK_NSIS_PACKAGE_NAME@» уже установлена.$\\n$\\nУдалить старую версию перед установкой новой?")
    _nsis_replace(OFF "; CPack install script designed for a nmake build\n"
                  "Unicode true\nTarget amd64-unicode\n")
    file(WRITE "${destination}" "${script}")
endfunction()
