# RHEOSTAT_MINGW_RUNTIME: the MinGW-w64 runtime libraries that every program of this build needs
# beside it on Windows, as the compiler finds them.
set(RHEOSTAT_MINGW_RUNTIME)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "The compiler does not find ${dll}")
    endif()
    get_filename_component(path ${path} REALPATH)
    list(APPEND RHEOSTAT_MINGW_RUNTIME ${path})
endforeach()
