# `cmake --build build --target package` makes a Debian package of the installed tree.
include(GNUInstallDirs)

# The installed tree: the executable in bin, the libraries, the media module and the screen-saver starter in
# TAVISU_MODULE_DIR, pictures and voices in share/tavisu, all read-only and found relative to the executable; she
# keeps her own files in the user's data folder.
# The installed binaries are built with their installed search path, which finds their libraries in the build tree
# too (beside them). A build-tree path would be padded with an empty entry to leave room for rewriting it at
# install, and an empty entry makes the loader look in the current folder for every library.
set_target_properties(tavisu PROPERTIES INSTALL_RPATH "\$ORIGIN/../${TAVISU_MODULE_DIR};\$ORIGIN")
set_target_properties(tavisu tavisuwin launch tavisumedia PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
install(TARGETS tavisu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tavisuwin launch tavisumedia LIBRARY DESTINATION ${TAVISU_MODULE_DIR} NAMELINK_SKIP)
install(PROGRAMS ${TAVISU_PROGRAM_DIR}/tavisu-screensaver DESTINATION ${TAVISU_MODULE_DIR})
install(DIRECTORY ${TAVISU_PROGRAM_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tavisu
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    FILES_MATCHING PATTERN "*.BMP" PATTERN "*.WAV" PATTERN "*.PNG")
install(FILES ${CMAKE_SOURCE_DIR}/app/desktop/tavisu.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/app/desktop/org.tavisu.Tavisu.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${TAVISU_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
# The manual page, compressed as the manual system and the Debian policy expect.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/tavisu.1.gz
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/app/desktop/tavisu.1 > ${CMAKE_BINARY_DIR}/tavisu.1.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/app/desktop/tavisu.1
    VERBATIM)
add_custom_target(tavisu_manual_page ALL DEPENDS ${CMAKE_BINARY_DIR}/tavisu.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/tavisu.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's documentation: the copyright file and the changelog, compressed as the Debian policy asks.
set(TAVISU_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tavisu)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
    VERBATIM)
add_custom_target(tavisu_package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${TAVISU_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavisu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tavisu developers <developers@tavisu.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tavisu.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop companion with clocks, notes, a schedule and a launcher")
# The summary above is put before this as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A drawn character lives in a small window on the desktop: she reacts to the
mouse, dozes when left alone and answers every action with her voice.
Around her come time services (an hourly chime, an alarm, notices, clocks
and the spoken time), a schedule calendar, five sticky notes, a program
launcher, a speaking calculator, a tarot reading, file storage with LZH
extraction, a timed shutdown and CD audio. Her texts are Japanese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/program)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What her binaries do not name (the shared-library scan gives the rest): Qt's X platform plug-in, her Japanese
# fonts, the desktop's opener and the screen saver's xset.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, \
fonts-ipafont-mincho, fonts-ipafont-gothic, fontconfig, xdg-utils, x11-xserver-utils")
include(CPack)
