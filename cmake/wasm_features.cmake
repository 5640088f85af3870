# The WebAssembly features beyond the first version that the page asks the browser for before it
# downloads the program, and the program's code held against them.

# `variable`: the names in web/page.js's wasmFeatures, binaryen's ("sign-ext", ...).
function(page_wasm_features page_js variable)
    file(READ ${page_js} page)
    string(FIND "${page}" "\nconst wasmFeatures = {\n" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "${page_js} names no wasmFeatures")
    endif()
    string(SUBSTRING "${page}" ${start} -1 page)
    string(FIND "${page}" "\n};\n" end)
    string(SUBSTRING "${page}" 0 ${end} page)
    string(REGEX MATCHALL "\n  \"[a-z-]+\":" names "${page}")
    list(TRANSFORM names REPLACE "^\n  \"([a-z-]+)\":$" "\\1")
    set(${variable} ${names} PARENT_SCOPE)
endfunction()

# Whether `code` validates with only `features` beyond the first version.
function(wasm_validates wasm_opt code features variable)
    list(TRANSFORM features PREPEND --enable-)
    execute_process(COMMAND ${wasm_opt} --mvp-features ${features} --strip-target-features ${code}
                    RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
    if(failed)
        set(${variable} FALSE PARENT_SCOPE)
    else()
        set(${variable} TRUE PARENT_SCOPE)
    endif()
endfunction()

# Fails unless `code` needs exactly `features`: a browser the page lets through runs it, and none
# it turns away could have.
function(check_wasm_features wasm_opt code features)
    wasm_validates(${wasm_opt} ${code} "${features}" valid)
    if(NOT valid)
        message(FATAL_ERROR "${code} needs a WebAssembly feature beyond those the page checks "
                            "(${features}): name it in web/page.js's wasmFeatures, with a module "
                            "that tries it")
    endif()
    foreach(feature IN LISTS features)
        set(others ${features})
        list(REMOVE_ITEM others ${feature})
        wasm_validates(${wasm_opt} ${code} "${others}" valid)
        if(valid)
            message(FATAL_ERROR "${code} does not need ${feature}, which the page asks the "
                                "browser for: leave it out of web/page.js's wasmFeatures")
        endif()
    endforeach()
endfunction()
