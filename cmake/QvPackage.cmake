# The Debian package (cpack -G DEB): the programs in /usr/lib/quorvane under
# their own names, what they ship in /usr/share/quorvane, the daemons'
# command /usr/libexec/xscreensaver/quorvane, the commands users run in
# /usr/bin, the menu and screensaver entries, icons and man pages. The
# first start of a program lays out the user's home from these.
set(QV_PROGRAMS_DIR lib/quorvane)
set(QV_SHARE_DIR share/quorvane)
set(qv_packaging ${CMAKE_SOURCE_DIR}/packaging)
set(qv_staged ${CMAKE_BINARY_DIR}/package)

install(TARGETS quorvane_scr quorvane_manager tonecaster idiomat quorvane-idle quorvane-install
        RUNTIME DESTINATION ${QV_PROGRAMS_DIR})
install(TARGETS quorvane-media LIBRARY DESTINATION ${QV_PROGRAMS_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${QV_SHARE_DIR}
        PATTERN "*.sh" EXCLUDE PATTERN "*.py" EXCLUDE)

# Links made here and installed as links: the daemons' command and the
# commands in PATH, each to its program.
function(qv_package_link name target destination)
  file(MAKE_DIRECTORY ${qv_staged}/links/${destination})
  file(CREATE_LINK ${target} ${qv_staged}/links/${destination}/${name} SYMBOLIC)
  install(FILES ${qv_staged}/links/${destination}/${name} DESTINATION ${destination})
endfunction()
qv_package_link(quorvane ../../lib/quorvane/quorvane.scr libexec/xscreensaver)
qv_package_link(quorvane ../lib/quorvane/quorvane.scr bin)
qv_package_link(quorvane-manager "../lib/quorvane/Quorvane Screen Saver.exe" bin)
qv_package_link(quorvane-language ../lib/quorvane/Idiomat.exe bin)
qv_package_link(quorvane-idle ../lib/quorvane/quorvane-idle bin)
qv_package_link(quorvane-install ../lib/quorvane/quorvane-install bin)

install(FILES ${qv_packaging}/quorvane.xml DESTINATION share/xscreensaver/config)
install(FILES ${qv_packaging}/quorvane-screensaver.desktop DESTINATION share/applications/screensavers
        RENAME quorvane.desktop)
install(FILES ${qv_packaging}/quorvane-manager.desktop ${qv_packaging}/quorvane-language.desktop
        DESTINATION share/applications)
foreach(size 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/icons/quorvane-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME quorvane.png)
endforeach()

# Man pages and the changelog, compressed as Debian keeps them.
find_program(GZIP gzip REQUIRED)
file(GLOB qv_man_pages CONFIGURE_DEPENDS ${qv_packaging}/man/*.1)
set(qv_compressed)
foreach(page ${qv_man_pages} ${qv_packaging}/changelog)
  get_filename_component(name ${page} NAME)
  add_custom_command(OUTPUT ${qv_staged}/${name}.gz
                     COMMAND ${GZIP} -9nc ${page} > ${qv_staged}/${name}.gz
                     DEPENDS ${page} VERBATIM)
  list(APPEND qv_compressed ${qv_staged}/${name}.gz)
endforeach()
add_custom_target(qv_package_docs ALL DEPENDS ${qv_compressed})
list(FILTER qv_compressed INCLUDE REGEX "\\.1\\.gz$")
install(FILES ${qv_compressed} DESTINATION share/man/man1)
install(FILES ${qv_staged}/changelog.gz ${qv_packaging}/copyright DESTINATION share/doc/quorvane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "The Quorvane developers")
set(CPACK_PACKAGE_CONTACT "The Quorvane developers <quorvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "slide-show screen saver with a configuration manager")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvane shows your pictures full screen, one theme at a time, with 128
transition effects, music and event sounds. Its manager gathers pictures
into themes and chooses, per theme, the effects, the time per picture, how
pictures fit the screen and what lies behind them. It runs under
xscreensaver, mate-screensaver and xfce4-screensaver, or on its own idle
starter.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries the programs and the media module link come from
# dpkg-shlibdeps; what they load or read at run time is named here:
# GStreamer's plug-ins, Qt's image formats and its Wayland platform (the
# programs' windows in a Wayland session without Xwayland), the fonts, the
# MIDI soundfont.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-image-formats-plugins, qt6-wayland, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-bad, timgm6mb-soundfont, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xscreensaver | mate-screensaver | xfce4-screensaver")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
