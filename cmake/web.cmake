# The browser build (Emscripten). Exceptions are compiled in, so that an error escaping a handler
# is shown to the pupil and the program goes on, as on the desktop.
add_compile_options(-fexceptions)

set(RHEOSTAT_WEB_FONTS_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Folder holding LiberationSans-*.ttf (Debian: fonts-liberation2)")

# A program for the browser: Qt's wasm Qt links with exception catching off; the setting given
# among the libraries comes after Qt's own and overrides it.
function(make_web_program target)
    target_link_libraries(${target} PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
endfunction()

# The fonts the program carries: a browser has no Arial, and Liberation Sans has its metrics.
function(add_web_fonts target)
    set(fonts)
    foreach(style Regular Bold Italic BoldItalic)
        set(font ${RHEOSTAT_WEB_FONTS_DIR}/LiberationSans-${style}.ttf)
        if(NOT EXISTS ${font})
            message(FATAL_ERROR "No ${font}: install fonts-liberation2 or set RHEOSTAT_WEB_FONTS_DIR")
        endif()
        list(APPEND fonts ${font})
    endforeach()
    qt_add_resources(${target} web_fonts PREFIX "/fonts" BASE ${RHEOSTAT_WEB_FONTS_DIR}
        FILES ${fonts})
endfunction()

# The window's caption, which the page takes as its title from the first moment it loads.
file(READ ${PROJECT_SOURCE_DIR}/src/mainUnit.ui form)
string(REGEX MATCH "<property name=\"windowTitle\">[ \n]*<string>([^<]*)</string>" _ "${form}")
set(RHEOSTAT_WEB_TITLE "${CMAKE_MATCH_1}")

# A static site in `folder`: our page, which loads `program`, and the program's .js and .wasm.
# With EXCLUDE_FROM_ALL, built only when its target `program`_site is asked for.
function(add_web_site program folder)
    set(page_program ${program})
    configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${folder}/index.html @ONLY)
    if("EXCLUDE_FROM_ALL" IN_LIST ARGN)
        set_target_properties(${program} PROPERTIES EXCLUDE_FROM_ALL TRUE)
        set(all)
    else()
        set(all ALL)
    endif()
    add_custom_target(${program}_site ${all}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different
                $<TARGET_FILE_DIR:${program}>/${program}.js
                $<TARGET_FILE_DIR:${program}>/${program}.wasm ${folder}
        DEPENDS ${program}
        COMMENT "The site of ${program} in ${folder}"
        VERBATIM)
endfunction()
