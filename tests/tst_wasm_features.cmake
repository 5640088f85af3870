# The page asks the browser for exactly the WebAssembly features the program's code needs: a build
# whose code needs one the page does not check fails, and so does one whose page checks a feature
# the code does not need. On modules of a few instructions, against the page's own list.
# Usage: cmake -DFEATURES=cmake/wasm_features.cmake -DPAGE_JS=web/page.js -DWASM_OPT=wasm-opt
#              -DWASM_AS=wasm-as -P tst_wasm_features.cmake
cmake_minimum_required(VERSION 3.21)
include(${FEATURES})

if(CODE) # one check, run as a script of its own, since a failed check ends the script
    page_wasm_features(${PAGE_JS} features)
    check_wasm_features(${WASM_OPT} ${CODE} "${features}")
    return()
endif()

set(scratch ${CMAKE_CURRENT_BINARY_DIR}/tst_wasm_features)
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch})

set(sign_ext "(func (param i32) (result i32) (i32.extend8_s (local.get 0)))")
set(bulk_memory "(memory 0) (func (memory.fill (i32.const 0) (i32.const 0) (i32.const 0)))")
set(simd "(func (result v128) (v128.const i32x4 0 0 0 0))")
set(cases "sign_ext bulk_memory" "sign_ext" "sign_ext bulk_memory simd")
set(expected "" "does not need bulk-memory" "needs a WebAssembly feature beyond")

set(failures 0)
foreach(index RANGE 2)
    list(GET cases ${index} uses)
    list(GET expected ${index} told)
    set(module "(module")
    string(REPLACE " " ";" uses "${uses}")
    foreach(use IN LISTS uses)
        string(APPEND module " ${${use}}")
    endforeach()
    string(APPEND module ")")
    set(code ${scratch}/case${index}.wasm)
    file(WRITE ${scratch}/case${index}.wat "${module}\n")
    execute_process(COMMAND ${WASM_AS} --all-features ${scratch}/case${index}.wat -o ${code}
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -DFEATURES=${FEATURES} -DPAGE_JS=${PAGE_JS}
                            -DWASM_OPT=${WASM_OPT} -DCODE=${code} -P ${CMAKE_CURRENT_LIST_FILE}
                    RESULT_VARIABLE failed ERROR_VARIABLE said)
    string(REGEX REPLACE "[ \n]+" " " said "${said}")
    if(told STREQUAL "" AND failed)
        message(SEND_ERROR "code using ${uses} was refused: ${said}")
        math(EXPR failures "${failures} + 1")
    elseif(NOT told STREQUAL "" AND (NOT failed OR NOT said MATCHES "${told}"))
        message(SEND_ERROR "code using ${uses}: expected \"${told}\", got ${failed}: ${said}")
        math(EXPR failures "${failures} + 1")
    else()
        message(STATUS "code using ${uses}: ${failed} ${said}")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures} of 3 cases failed")
endif()
