# The artwork is drawn as SVG and rasterised once, at build time, each picture at the size it
# declares. The program's pictures, its window icon among them, are stored as ready pixels, so
# that it starts without parsing SVG or decoding PNG (before decoding one, Qt reads the description
# of every image plugin installed); the icon is also a PNG, as desktops take icons. The SVG goes in
# as well, for screens of another scale, where the program draws the pictures anew at the screen's
# resolution.
set(RHEOSTAT_ICON icon.svg)
set(RHEOSTAT_PICTURES
    scene/shema.svg
    scene/akum.svg
    scene/reo.svg
    scene/vk0.svg
    scene/vk1.svg
    scene/lamp.svg
    scene/lp.svg
    scene/l.svg
    scene/amp.svg
    scene/str.svg
    scene/linej.svg
    scene/graf.svg
    title/lettering.svg
    title/photo.svg
)

# Rasterises `svg` of the artwork into `output`, a .png, .ico or .pixels file, at the size it
# declares or at the width given after them.
function(rasterise svg output)
    get_filename_component(folder ${output} DIRECTORY)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                ${RHEOSTAT_RENDER_SVG} ${PROJECT_SOURCE_DIR}/assets/${svg} ${output} ${ARGN}
        DEPENDS ${RHEOSTAT_RENDER_SVG_DEPENDS} ${PROJECT_SOURCE_DIR}/assets/${svg}
        COMMENT "Rasterising ${svg}"
        VERBATIM)
endfunction()

# Compiles the rasterised pictures into `target` under ":/", e.g. ":/scene/amp.pixels" and
# ":/icon.pixels", uncompressed, so that the program reads the pixels where they lie; the window
# icon as a PNG, ":/icon.png"; and the artwork itself, e.g. ":/scene/amp.svg".
# The ready pixels have a resource of their own. rcc lays each file after a 4-byte length, and
# every .pixels file is a whole number of 32-bit words, so each picture's rows keep the 4-byte
# alignment of the resource's data, which QImage needs to read them in place (the loader copies
# them where they are not aligned). A file of another length among them, such as the icon, would
# shift all those after it.
function(add_pictures target)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/pictures)
    string(REGEX REPLACE "\\.svg$" ".png" icon ${out}/${RHEOSTAT_ICON})
    rasterise(${RHEOSTAT_ICON} ${icon})
    foreach(svg IN LISTS RHEOSTAT_PICTURES RHEOSTAT_ICON)
        string(REGEX REPLACE "\\.svg$" ".pixels" pixels ${out}/${svg})
        rasterise(${svg} ${pixels})
        list(APPEND files ${pixels})
    endforeach()
    qt_add_resources(${target} pictures PREFIX "/" BASE ${out} OPTIONS --no-compress FILES ${files})
    qt_add_resources(${target} icon PREFIX "/" BASE ${out} FILES ${icon})
    list(TRANSFORM RHEOSTAT_PICTURES PREPEND ${PROJECT_SOURCE_DIR}/assets/ OUTPUT_VARIABLE artwork)
    qt_add_resources(${target} artwork PREFIX "/" BASE ${PROJECT_SOURCE_DIR}/assets FILES ${artwork})
endfunction()
