# What the tests need to run under Wine: a prefix of their own for each display scale, as Windows
# stores it (LogPixels: 96 is 100 %), made by the wine_prefix tests; and Qt's and the C++
# runtime's libraries on Wine's search path, Qt's own folders beside them.
set(RHEOSTAT_WINE ${CMAKE_CROSSCOMPILING_EMULATOR})
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/qtest_under_wine.sh ${RHEOSTAT_WINE})
set(folders ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll IN LISTS RHEOSTAT_MINGW_RUNTIME)
    get_filename_component(folder ${dll} DIRECTORY)
    list(APPEND folders ${folder})
endforeach()
list(REMOVE_DUPLICATES folders)
list(TRANSFORM folders PREPEND Z:)
list(JOIN folders "\\\;" wine_path) # Windows' separator, kept through the lists below

function(wine_prefix_at logpixels out)
    set(${out} ${CMAKE_BINARY_DIR}/wine-prefix-${logpixels} PARENT_SCOPE)
endfunction()

# The environment of a test run in the prefix at the display scale given.
function(wine_environment_at logpixels out)
    wine_prefix_at(${logpixels} prefix)
    set(${out}
        WINEPREFIX=${prefix}
        WINEDEBUG=-all
        WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=
        WINEPATH=${wine_path}
        # Wine's OpenGL on the X server is Mesa's, which keeps compiled shaders in the home: the
        # scale tests' windows under the Fusion style leave them there (the program itself does
        # not: scripts/windows.sh runs it with an empty home and finds it empty after).
        MESA_SHADER_CACHE_DISABLE=true
        PARENT_SCOPE)
endfunction()

wine_environment_at(96 wine_environment)
