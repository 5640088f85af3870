# The browser build (Emscripten). Exceptions are compiled in, so that an error escaping a handler
# is shown to the pupil and the program goes on, as on the desktop.
add_compile_options(-fexceptions)

set(RHEOSTAT_WEB_FONTS_DIR /usr/share/fonts/truetype/liberation2 CACHE PATH
    "Folder holding LiberationSans-*.ttf (Debian: fonts-liberation2)")

# What makes the download lighter, each to be measured on its own (scripts/web.sh bench).
set(RHEOSTAT_WEB_OPTIMISATION Os CACHE STRING
    "The program's optimisation in a Release build, compiled and linked: O2, O3, Os or Oz")
set_property(CACHE RHEOSTAT_WEB_OPTIMISATION PROPERTY STRINGS O2 O3 Os Oz)
option(RHEOSTAT_WEB_FONT_SUBSET
       "Carry only the characters the program and Qt's Russian texts can show (fonttools)" ON)
option(RHEOSTAT_WEB_WASM_OPT "Shrink the .wasm once more with binaryen's wasm-opt -Oz" ON)

add_compile_options($<$<CONFIG:Release>:-${RHEOSTAT_WEB_OPTIMISATION}>)
add_link_options($<$<CONFIG:Release>:-${RHEOSTAT_WEB_OPTIMISATION}>)

# A program for the browser: Qt's wasm Qt links with exception catching off; the setting given
# among the libraries comes after Qt's own and overrides it.
function(make_web_program target)
    target_link_libraries(${target} PRIVATE -sDISABLE_EXCEPTION_CATCHING=0)
endfunction()

# The characters a subset font keeps: Latin, digits and punctuation; Latin-1's signs (« » × ÷ °);
# the combining marks and the dashes, quotes and ellipsis of Qt's Russian texts; Cyrillic; the
# numero and minus signs; and any other character written in the program's sources.
set(RHEOSTAT_WEB_FONT_UNICODES "20-7E,A0-FF,300-36F,400-45F,2010-2027,2030-203A,2116,2212")
file(GLOB_RECURSE RHEOSTAT_WEB_TEXTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.ui
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)

# `font` cut down to those characters into `subset`, its hinting, kerning and every layout
# feature kept, so that each text is drawn to the pixel as with the whole font.
function(subset_font font subset)
    find_program(RHEOSTAT_PYFTSUBSET pyftsubset REQUIRED) # Debian: fonttools
    list(TRANSFORM RHEOSTAT_WEB_TEXTS PREPEND --text-file= OUTPUT_VARIABLE texts)
    add_custom_command(
        OUTPUT ${subset}
        COMMAND ${RHEOSTAT_PYFTSUBSET} ${font} --output-file=${subset}
                --unicodes=${RHEOSTAT_WEB_FONT_UNICODES} ${texts} --layout-features=*
                --legacy-kern --notdef-outline --name-IDs=* --name-languages=*
        DEPENDS ${font} ${RHEOSTAT_WEB_TEXTS}
        COMMENT "Subsetting ${font}"
        VERBATIM)
endfunction()

# The fonts the program carries: a browser has no Arial, and Liberation Sans has its metrics.
function(add_web_fonts target)
    set(fonts)
    set(folder ${RHEOSTAT_WEB_FONTS_DIR})
    set(options)
    if(RHEOSTAT_WEB_FONT_SUBSET)
        set(folder ${CMAKE_CURRENT_BINARY_DIR}/fonts)
        # Stored as they are: the server's brotli does better on them than zlib inside the
        # .wasm, and the program need not inflate them.
        set(options OPTIONS --no-compress)
    endif()
    foreach(style Regular Bold Italic BoldItalic)
        set(font ${RHEOSTAT_WEB_FONTS_DIR}/LiberationSans-${style}.ttf)
        if(NOT EXISTS ${font})
            message(FATAL_ERROR "No ${font}: install fonts-liberation2 or set RHEOSTAT_WEB_FONTS_DIR")
        endif()
        if(RHEOSTAT_WEB_FONT_SUBSET)
            subset_font(${font} ${folder}/LiberationSans-${style}.ttf)
        endif()
        list(APPEND fonts ${folder}/LiberationSans-${style}.ttf)
    endforeach()
    qt_add_resources(${target} web_fonts PREFIX "/fonts" BASE ${folder} ${options} FILES ${fonts})
endfunction()

# The window's caption, which the page takes as its title from the first moment it loads.
file(READ ${PROJECT_SOURCE_DIR}/src/mainUnit.ui form)
string(REGEX MATCH "<property name=\"windowTitle\">[ \n]*<string>([^<]*)</string>" _ "${form}")
set(RHEOSTAT_WEB_TITLE "${CMAKE_MATCH_1}")
# The same as the installed lab's name, spaced as a page's title shows it.
string(REGEX REPLACE "[ \t\n]+" " " RHEOSTAT_WEB_APP_NAME "${RHEOSTAT_WEB_TITLE}")
string(STRIP "${RHEOSTAT_WEB_APP_NAME}" RHEOSTAT_WEB_APP_NAME)

if(RHEOSTAT_WEB_WASM_OPT)
    find_program(RHEOSTAT_WASM_OPT_COMMAND wasm-opt REQUIRED) # Debian: binaryen
endif()
find_program(RHEOSTAT_BROTLI brotli REQUIRED) # Debian: brotli
find_program(RHEOSTAT_GZIP gzip REQUIRED)

# A static site in `folder`, the same at any path of any server: our page and its script, which
# load `program`; the program's .js and .wasm named by their content's hash, each with a .br and a .gz
# beside it for servers that send files compressed ahead; the web app manifest and the icon at
# the sizes it names; and the service worker that keeps the site for use offline.
# With EXCLUDE_FROM_ALL, built only when its target `program`_site is asked for.
function(add_web_site program folder)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/${program}_page)
    # The program's file names are known once it is built: the page names them then.
    set(page_loader @page_loader@)
    set(page_entry @page_entry@)
    set(page_script @page_script@)
    set(page_code @page_code@)
    set(page_code_size @page_code_size@)
    set(page_logic @page_logic@)
    configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${page}/index.html @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/web/page.js ${page}/page.js COPYONLY)
    configure_file(${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${page}/manifest.webmanifest @ONLY)
    set(icons ${page}/icon-192.png ${page}/icon-512.png)
    rasterise(${RHEOSTAT_ICON} ${page}/icon-192.png 192)
    rasterise(${RHEOSTAT_ICON} ${page}/icon-512.png 512)
    configure_file(${PROJECT_SOURCE_DIR}/assets/${RHEOSTAT_ICON} ${page}/icon.svg COPYONLY)

    if(RHEOSTAT_WEB_WASM_OPT)
        set(wasm_opt ${RHEOSTAT_WASM_OPT_COMMAND})
    endif()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${program}_site.stamp)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} -DBUILT=$<TARGET_FILE_DIR:${program}>
                -DPAGE=${page} -DWORKER=${PROJECT_SOURCE_DIR}/web/service-worker.js
                -DSITE=${folder} -DWASM_OPT=${wasm_opt} -DBROTLI=${RHEOSTAT_BROTLI}
                -DGZIP=${RHEOSTAT_GZIP} -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${program} ${page}/index.html ${page}/page.js ${page}/manifest.webmanifest ${icons}
                ${PROJECT_SOURCE_DIR}/web/service-worker.js ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
                ${PROJECT_SOURCE_DIR}/cmake/site_files.cmake
                ${PROJECT_SOURCE_DIR}/cmake/wasm_features.cmake
        COMMENT "The site of ${program} in ${folder}"
        VERBATIM)
    if("EXCLUDE_FROM_ALL" IN_LIST ARGN)
        set_target_properties(${program} PROPERTIES EXCLUDE_FROM_ALL TRUE)
        set(all)
    else()
        set(all ALL)
    endif()
    add_custom_target(${program}_site ${all} DEPENDS ${stamp})
endfunction()
