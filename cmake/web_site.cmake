# Lays out the static site of a program built for the browser (add_web_site in web.cmake):
#   cmake -DPROGRAM=name -DBUILT=folder -DPAGE=folder -DWORKER=file -DSITE=folder
#         -DBROTLI=command -DGZIP=command [-DWASM_OPT=command] -P web_site.cmake
# BUILT holds the program's .js and .wasm; PAGE, the page, the manifest and the icons made for it;
# WORKER is the service worker to fill in with this build's files.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/site_files.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/wasm_features.cmake)

# The program's code, held against the WebAssembly features the page asks the browser for, then
# made smaller once more where wasm-opt is given, with those features and the memory facts that
# emcc's own pass assumed. Imports and exports keep their names, so the .js still fits it.
set(code ${BUILT}/${PROGRAM}.wasm)
if(WASM_OPT)
    page_wasm_features(${PAGE}/page.js features)
    check_wasm_features(${WASM_OPT} ${code} "${features}")
    list(TRANSFORM features PREPEND --enable-)
    execute_process(
        COMMAND ${WASM_OPT} -Oz --mvp-features ${features} --strip-target-features
                --low-memory-unused --zero-filled-memory ${code} -o ${PAGE}/${PROGRAM}.wasm.part
        COMMAND_ERROR_IS_FATAL ANY)
    file(RENAME ${PAGE}/${PROGRAM}.wasm.part ${PAGE}/${PROGRAM}.wasm)
    set(code ${PAGE}/${PROGRAM}.wasm)
endif()

# `file` under a name of its content's hash, so that no browser takes it for another build's.
function(hashed_name file name suffix variable)
    file(SHA256 ${file} hash)
    string(SUBSTRING ${hash} 0 16 hash)
    set(${variable} ${name}.${hash}.${suffix} PARENT_SCOPE)
endfunction()
hashed_name(${BUILT}/qtloader.js qtloader js page_loader)
set(page_entry ${PROGRAM}_entry) # the function of the program's script that makes the program
hashed_name(${BUILT}/${PROGRAM}.js ${PROGRAM} js page_script)
hashed_name(${code} ${PROGRAM} wasm page_code)
file(SIZE ${code} page_code_size) # for the page's progress bar

hashed_name(${PAGE}/page.js page js page_logic) # the page's script, as the program's files

file(MAKE_DIRECTORY ${SITE})

# Another build's program and script leave the site, and so does what a stopped build was
# writing.
file(GLOB published ${SITE}/${PROGRAM}.* ${SITE}/qtloader.* ${SITE}/page.*.js ${SITE}/*.part)
foreach(file IN LISTS published)
    get_filename_component(name ${file} NAME)
    if(NOT name MATCHES "^(${page_loader}|${page_script}|${page_code}|${page_logic})(\\.br|\\.gz)?$")
        file(REMOVE ${file})
    endif()
endforeach()

# The program's files, each with its brotli and gzip forms beside it.
publish_program_file(${BUILT}/qtloader.js ${SITE} ${page_loader})
publish_program_file(${BUILT}/${PROGRAM}.js ${SITE} ${page_script})
publish_program_file(${code} ${SITE} ${page_code})

# The page names the program's files and its script; the manifest and the icons go as they are.
configure_whole(${PAGE}/page.js ${SITE}/${page_logic} COPYONLY)
configure_whole(${PAGE}/index.html ${SITE}/index.html @ONLY)
set(extras manifest.webmanifest icon.svg icon-192.png icon-512.png)
foreach(name IN LISTS extras)
    configure_whole(${PAGE}/${name} ${SITE}/${name} COPYONLY)
endforeach()

# The service worker lists the files it keeps, and the build they make: a hash of them all, the
# page with them, so that any change makes a new worker.
set(files ${extras} ${page_loader} ${page_script} ${page_code} ${page_logic})
set(contents)
foreach(name IN LISTS files ITEMS index.html)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND contents "${hash} ${name}\n")
endforeach()
string(SHA256 build "${contents}")
string(SUBSTRING ${build} 0 16 build)
list(TRANSFORM extras REPLACE "(.+)" "\"\\1\"" OUTPUT_VARIABLE others)
string(JOIN ", " others ${others})
configure_whole(${WORKER} ${SITE}/service-worker.js @ONLY)
