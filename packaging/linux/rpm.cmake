# The RPM package, for any distribution that ships Qt 6. rpmbuild finds the requirements in the
# program's own links (libQt6Widgets.so.6()(64bit) and the like), so no distribution's package
# names appear. A font with Arial's metrics is asked for by its fontconfig name, which RPM
# distributions provide as font(liberationsans); it is only recommended, since the window still
# works, a little wider, without it. Qt's Wayland support, for a native window on KDE Plasma and
# the wlroots desktops, is recommended by its library, which the package of the plugin provides.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_SUMMARY "Virtual school physics lab: regulating the current in a circuit")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_PACKAGE_LICENSE LicenseRef-Proprietary)
set(CPACK_RPM_PACKAGE_GROUP Amusements/Teaching/Other)
set(CPACK_RPM_PACKAGE_URL https://rheostat-lab.invalid/)
set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_AUTOPROV OFF)
set(CPACK_RPM_CHANGELOG_FILE ${CMAKE_CURRENT_LIST_DIR}/rpm.changelog)
# Tags CPack has no variable for, and no build-id links: the package owns its files and nothing
# under /usr/lib.
set(CPACK_RPM_SPEC_MORE_DEFINE "Packager: ${CPACK_PACKAGE_CONTACT}
Recommends: font(liberationsans)
Recommends: libQt6WaylandClient.so.6()(64bit)
%define _build_id_links none")

# The directories themselves belong to the filesystem, the menu and the icon theme.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/share/applications
    /usr/share/metainfo
    /usr/share/icons
    /usr/share/icons/hicolor
    /usr/share/icons/hicolor/48x48
    /usr/share/icons/hicolor/48x48/apps
    /usr/share/icons/hicolor/scalable
    /usr/share/icons/hicolor/scalable/apps)
