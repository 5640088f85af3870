# The helpers built with the build machine's own compiler and Qt, outside the cross toolchain.
include(ExternalProject)
set(host_bin ${CMAKE_CURRENT_BINARY_DIR}/host)
ExternalProject_Add(host_tools
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}
    BINARY_DIR ${host_bin}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS ${host_bin}/render_svg)
set(RHEOSTAT_RENDER_SVG ${host_bin}/render_svg PARENT_SCOPE)
set(RHEOSTAT_RENDER_SVG_DEPENDS host_tools ${host_bin}/render_svg PARENT_SCOPE)
