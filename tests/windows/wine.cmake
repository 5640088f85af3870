# What the tests need to run under Wine: a prefix of their own (made by the wine_prefix test),
# and Qt's and the C++ runtime's libraries on Wine's search path, Qt's own folders beside them.
set(RHEOSTAT_WINE ${CMAKE_CROSSCOMPILING_EMULATOR})
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/qtest_under_wine.sh ${RHEOSTAT_WINE})
set(RHEOSTAT_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(folders ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll IN LISTS RHEOSTAT_MINGW_RUNTIME)
    get_filename_component(folder ${dll} DIRECTORY)
    list(APPEND folders ${folder})
endforeach()
list(REMOVE_DUPLICATES folders)
list(TRANSFORM folders PREPEND Z:)
list(JOIN folders "\\\;" wine_path) # Windows' separator, kept through the lists below
set(wine_environment
    WINEPREFIX=${RHEOSTAT_WINE_PREFIX}
    WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=
    WINEPATH=${wine_path})
