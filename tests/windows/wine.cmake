# What the tests need to run under Wine: a prefix of their own (made by the wine_prefix test),
# and Qt's and the C++ runtime's libraries on Wine's search path, Qt's own folders beside them.
set(RHEOSTAT_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(wine_path Z:${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll IN LISTS RHEOSTAT_MINGW_RUNTIME)
    get_filename_component(folder ${dll} DIRECTORY)
    string(APPEND wine_path "\\;Z:${folder}")
endforeach()
set(wine_environment
    WINEPREFIX=${RHEOSTAT_WINE_PREFIX}
    WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=
    WINEPATH=${wine_path})
