# The program's files as the site's build publishes them: a .br or .gz left cut or empty by a build
# stopped halfway is made anew, a whole one is kept, and the plain file is always there.
# Usage: cmake -DSITE_FILES=cmake/site_files.cmake -DBROTLI=brotli -DGZIP=gzip
#              -P tst_site_files.cmake
include(${SITE_FILES})

set(scratch ${CMAKE_CURRENT_BINARY_DIR}/tst_site_files)
file(REMOVE_RECURSE ${scratch})
set(site ${scratch}/site)
file(MAKE_DIRECTORY ${site})

# A program of some kilobytes, not one byte repeated, so that a cut form is short of it.
set(program ${scratch}/program.js)
string(RANDOM LENGTH 20000 RANDOM_SEED 7 text)
file(WRITE ${program} "${text}")

function(unpacked packed variable) # the bytes' hash of `packed` unpacked, or "unreadable"
    if(packed MATCHES "\\.br$")
        set(command ${BROTLI} -d -c)
    else()
        set(command ${GZIP} -d -c)
    endif()
    execute_process(COMMAND ${command} ${packed} OUTPUT_FILE ${scratch}/unpacked
                    RESULT_VARIABLE status ERROR_QUIET)
    if(status EQUAL 0)
        file(SHA256 ${scratch}/unpacked hash)
    else()
        set(hash unreadable)
    endif()
    set(${variable} ${hash} PARENT_SCOPE)
endfunction()

function(expect_whole name)
    file(SHA256 ${program} wanted)
    if(NOT EXISTS ${site}/${name})
        message(FATAL_ERROR "${name} is not published")
    endif()
    file(SHA256 ${site}/${name} plain)
    if(NOT plain STREQUAL wanted)
        message(FATAL_ERROR "${name} is not the program")
    endif()
    foreach(form br gz)
        unpacked(${site}/${name}.${form} hash)
        if(NOT hash STREQUAL wanted)
            file(SIZE ${site}/${name}.${form} size)
            message(FATAL_ERROR "${name}.${form} (${size} bytes) does not unpack to the program")
        endif()
    endforeach()
    file(GLOB leftovers ${site}/*.part)
    if(leftovers)
        message(FATAL_ERROR "Left behind: ${leftovers}")
    endif()
endfunction()

# An empty .br and a .gz cut after 40 bytes beside the plain file, as a stopped build left them.
set(name program.cut.js)
file(COPY_FILE ${program} ${site}/${name})
file(TOUCH ${site}/${name}.br)
execute_process(COMMAND ${GZIP} -9 -n -c ${program} OUTPUT_FILE ${scratch}/whole.gz)
execute_process(COMMAND head -c 40 ${scratch}/whole.gz OUTPUT_FILE ${site}/${name}.gz)
publish_program_file(${program} ${site} ${name})
expect_whole(${name})

# Whole forms, made otherwise than the build makes them, and no plain file.
set(name program.whole.js)
execute_process(COMMAND ${GZIP} -1 -n -c ${program} OUTPUT_FILE ${site}/${name}.gz)
execute_process(COMMAND ${BROTLI} -q 1 -c ${program} OUTPUT_FILE ${site}/${name}.br)
file(SHA256 ${site}/${name}.gz gz_before)
file(SHA256 ${site}/${name}.br br_before)
publish_program_file(${program} ${site} ${name})
expect_whole(${name})
file(SHA256 ${site}/${name}.gz gz_after)
file(SHA256 ${site}/${name}.br br_after)
if(NOT gz_after STREQUAL gz_before OR NOT br_after STREQUAL br_before)
    message(FATAL_ERROR "A whole .br or .gz was compressed again")
endif()

# Nothing there yet.
set(name program.new.js)
publish_program_file(${program} ${site} ${name})
expect_whole(${name})

message(STATUS "Cut and empty forms made anew, whole ones kept, the plain file always there")
