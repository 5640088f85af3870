# The artwork is drawn as SVG and rasterised once, at build time, each picture at the size it
# declares; the program then starts without parsing or rendering any SVG.
set(RHEOSTAT_PICTURES
    icon.svg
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

# Compiles the rasterised pictures into `target` under ":/", e.g. ":/scene/amp.png".
function(add_pictures target)
    set(assets ${PROJECT_SOURCE_DIR}/assets)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/pictures)
    set(pngs)
    foreach(svg IN LISTS RHEOSTAT_PICTURES)
        string(REGEX REPLACE "\\.svg$" ".png" png ${out}/${svg})
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${out}/scene ${out}/title
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                    $<TARGET_FILE:render_svg> ${assets}/${svg} ${png}
            DEPENDS render_svg ${assets}/${svg}
            COMMENT "Rasterising ${svg}"
            VERBATIM)
        list(APPEND pngs ${png})
    endforeach()
    qt_add_resources(${target} pictures PREFIX "/" BASE ${out} FILES ${pngs})
endfunction()
