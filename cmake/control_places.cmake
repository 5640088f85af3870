# Writes where the form puts each control, for the tests that point at the window from outside
# it: a JSON object of every widget by name, with its rectangle in the window's coordinates (its
# parents' offsets added) and the name of the widget it lies in (null for the window itself).
# Usage: cmake -DFORM=mainUnit.ui -DOUTPUT=control_places.json -P control_places.cmake

file(READ ${FORM} form)
# The form as the three things that place a widget: its start, its geometry and its end. A
# widget's geometry comes before the widgets inside it.
set(number "[ \t\r\n]*<(x|y|width|height)>-?[0-9]+</(x|y|width|height)>")
string(REGEX MATCHALL
    "<widget [^>]*name=\"[^\"]*\"[^>]*>|</widget>|<property name=\"geometry\">[ \t\r\n]*<rect>${number}${number}${number}${number}"
    tokens "${form}")

set(names) # the widgets open at this point, innermost last
set(lefts)
set(tops)
set(lines)
foreach(token IN LISTS tokens)
    if(token MATCHES "^<widget [^>]*name=\"([^\"]*)\"")
        list(APPEND names ${CMAKE_MATCH_1})
        list(APPEND lefts none)
        list(APPEND tops none)
    elseif(token STREQUAL "</widget>")
        list(POP_BACK names name)
        list(POP_BACK lefts left)
        if(left STREQUAL none)
            message(FATAL_ERROR "${FORM}: the widget ${name} has no geometry")
        endif()
        list(POP_BACK tops)
    else()
        foreach(field x y width height)
            string(REGEX MATCH "<${field}>(-?[0-9]+)</${field}>" ignored "${token}")
            set(${field} ${CMAKE_MATCH_1})
        endforeach()
        list(LENGTH names depth)
        math(EXPR own "${depth} - 1")
        list(GET names ${own} name)
        set(parent null)
        if(depth GREATER 1)
            math(EXPR outer "${depth} - 2")
            list(GET names ${outer} parent)
            list(GET lefts ${outer} parent_left)
            list(GET tops ${outer} parent_top)
            math(EXPR x "${parent_left} + ${x}")
            math(EXPR y "${parent_top} + ${y}")
            set(parent "\"${parent}\"")
        endif()
        list(POP_BACK lefts)
        list(APPEND lefts ${x})
        list(POP_BACK tops)
        list(APPEND tops ${y})
        list(APPEND lines "  \"${name}\": { \"x\": ${x}, \"y\": ${y}, \"width\": ${width}, \"height\": ${height}, \"parent\": ${parent} }")
    endif()
endforeach()
if(names OR NOT lines)
    message(FATAL_ERROR "${FORM}: not a form whose widgets can be followed")
endif()

list(JOIN lines ",\n" body)
# Written whole under another name first, so that a build stopped halfway leaves no table cut short.
file(WRITE ${OUTPUT}.part "{\n${body}\n}\n")
file(RENAME ${OUTPUT}.part ${OUTPUT})
