# The home every test runs in: made empty before the first test (-DHOME=... -DSTEP=make), and
# once the last has run found still empty and removed (-DSTEP=check): a test that leaves anything
# in it fails the suite, which says what was left.
if(STEP STREQUAL "make")
    file(REMOVE_RECURSE "${HOME}")
    file(MAKE_DIRECTORY "${HOME}")
elseif(STEP STREQUAL "check")
    file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${HOME}" "${HOME}/*")
    file(REMOVE_RECURSE "${HOME}")
    if(left)
        list(JOIN left "\n  " left)
        message(FATAL_ERROR "The tests left in their home:\n  ${left}")
    endif()
    message(STATUS "The tests' home was left empty")
else()
    message(FATAL_ERROR "STEP is make or check")
endif()
