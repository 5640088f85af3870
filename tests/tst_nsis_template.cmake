# The installer's script as CMake's NSIS template becomes it: in Russian only, 64-bit Unicode,
# without the PATH page; and, for a template whose words differ in any of the places changed,
# configuring stops with a message naming those words.
# Usage: cmake -DTEMPLATE_SCRIPT=packaging/windows/nsis_template.cmake -P tst_nsis_template.cmake
include(${TEMPLATE_SCRIPT})

if(DEFINED WRITE_FROM) # one run of the writer, in a CMake of its own, for a stop to be seen
    write_nsis_template(${WRITE_FROM} ${WRITE_TO})
    return()
endif()

set(cmake_template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
set(scratch ${CMAKE_CURRENT_BINARY_DIR}/tst_nsis_template)
file(REMOVE_RECURSE ${scratch})

write_nsis_template(${cmake_template} ${scratch}/ours.nsi)
file(READ ${scratch}/ours.nsi ours)
foreach(wanted
        "Unicode true\nTarget amd64-unicode\n"
        "!insertmacro MUI_LANGUAGE \"Russian\""
        "\"Не удалось удалить программу.\""
        "Удалить старую версию перед установкой новой?")
    string(FIND "${ours}" "${wanted}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The installer's script lacks: ${wanted}")
    endif()
endforeach()
foreach(unwanted "MUI_LANGUAGE \"English\"" "Page custom InstallOptionsPage" "Uninstall failed.")
    string(FIND "${ours}" "${unwanted}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "The installer's script still has: ${unwanted}")
    endif()
endforeach()

# CMake's template with one of the changed places worded otherwise.
file(READ ${cmake_template} original)
foreach(place
        "!insertmacro MUI_LANGUAGE"
        "Page custom InstallOptionsPage"
        "Uninstall failed."
        "is already installed."
        "CPack install script designed for a nmake build")
    string(REPLACE "${place}" "(reworded)" reworded "${original}")
    file(WRITE ${scratch}/reworded.in "${reworded}")
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DTEMPLATE_SCRIPT=${TEMPLATE_SCRIPT}
                -DWRITE_FROM=${scratch}/reworded.in -DWRITE_TO=${scratch}/reworded.nsi
                -P ${CMAKE_CURRENT_LIST_FILE}
        RESULT_VARIABLE status ERROR_VARIABLE message)
    if(status EQUAL 0)
        message(FATAL_ERROR "A template without \"${place}\" went through unnoticed")
    endif()
    string(REGEX REPLACE "[ \n]+" " " message "${message}") # as CMake wrapped it
    string(FIND "${message}" "lacks the text to change" named)
    if(named EQUAL -1)
        message(FATAL_ERROR "A template without \"${place}\" stopped without saying why:\n"
                            "${message}")
    endif()
endforeach()
message(STATUS "CMake's NSIS template changed in all its places; a reworded one stops")
