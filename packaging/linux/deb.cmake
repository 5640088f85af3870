# The Debian package. The Qt libraries come from the program's own links; the Arial of the
# window's texts is Liberation Sans on Linux.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation2)
# On KDE Plasma and the wlroots desktops the window is a native Wayland one, the title bar the
# desktop's own and sharp at any scale; without Qt's Wayland plugin it still shows through
# XWayland, which GNOME is given anyway.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
