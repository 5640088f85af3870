# How the site's build writes its files (web_site.cmake). Each is written under a temporary name,
# `<name>.part`, and renamed once whole: a build stopped at any moment leaves every published name
# as it was or whole, never cut. A server that sends the .br in place of an empty one would send
# an empty program, and the service worker would keep it.
# Uses GZIP and BROTLI, the commands that compress.

function(copy_whole from to)
    file(COPY_FILE ${from} ${to}.part)
    file(RENAME ${to}.part ${to})
endfunction()

# configure_file's, with @ONLY or COPYONLY as the last argument.
function(configure_whole from to how)
    configure_file(${from} ${to}.part ${how})
    file(RENAME ${to}.part ${to})
endfunction()

# Whether `packed` unpacks, with `command` writing to its standard output, to the bytes whose
# SHA-256 is `hash`.
function(unpacks_to packed hash variable) # command...
    set(${variable} FALSE PARENT_SCOPE)
    if(NOT EXISTS ${packed})
        return()
    endif()
    set(unpacked ${packed}.unpacked.part)
    execute_process(COMMAND ${ARGN} ${packed} OUTPUT_FILE ${unpacked} RESULT_VARIABLE status
                    ERROR_QUIET)
    file(SHA256 ${unpacked} got)
    file(REMOVE ${unpacked})
    if(status EQUAL 0 AND got STREQUAL hash)
        set(${variable} TRUE PARENT_SCOPE)
    endif()
endfunction()

# The program's file `from` published in `site` as `name`, with its brotli and gzip forms beside
# it. A form already there is kept only when it unpacks to the file: brotli at its best takes
# about a minute for the .wasm.
function(publish_program_file from site name)
    set(plain ${site}/${name})
    file(SHA256 ${from} hash)
    set(published)
    if(EXISTS ${plain})
        file(SHA256 ${plain} published)
    endif()
    if(NOT published STREQUAL hash)
        copy_whole(${from} ${plain})
    endif()
    unpacks_to(${plain}.gz ${hash} whole ${GZIP} -d -c)
    if(NOT whole)
        execute_process(COMMAND ${GZIP} -9 -n -c ${plain} OUTPUT_FILE ${plain}.gz.part
                        COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME ${plain}.gz.part ${plain}.gz)
    endif()
    unpacks_to(${plain}.br ${hash} whole ${BROTLI} -d -c)
    if(NOT whole)
        execute_process(COMMAND ${BROTLI} -q 11 -f -o ${plain}.br.part ${plain}
                        COMMAND_ERROR_IS_FATAL ANY)
        file(RENAME ${plain}.br.part ${plain}.br)
    endif()
endfunction()
