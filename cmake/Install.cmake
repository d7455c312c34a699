# `cmake --install` lays the game out where a Linux desktop finds it; docs/packaging.md
# gives a Debian package's configure line (paths relative to the install prefix; an
# absolute path is taken as it is).
set(ZEPHYRION_DATADIR "${CMAKE_INSTALL_DATADIR}/zephyrion"
    CACHE STRING "Where the Data folder is installed (it holds Data/)")
set(ZEPHYRION_APPSTREAM_ID "io.github.zephyrion.Zephyrion")
set(ZEPHYRION_HOMEPAGE ""
    CACHE STRING "The game's web page, if it has one; the AppStream screenshots lie under it")
set(ZEPHYRION_RELEASE_DATE "2026-12-31")

# The installed game finds its Data folder from its own folder: the way from the binary's
# folder to the data folder, or the data folder itself when it is absolute.
if(IS_ABSOLUTE "${ZEPHYRION_DATADIR}")
  set(ZEPHYRION_DATA_FROM_BIN "${ZEPHYRION_DATADIR}")
else()
  file(RELATIVE_PATH ZEPHYRION_DATA_FROM_BIN "/prefix/${CMAKE_INSTALL_BINDIR}"
       "/prefix/${ZEPHYRION_DATADIR}")
endif()
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/paths.cpp TARGET_DIRECTORY zephyrion_platform
             APPEND PROPERTY COMPILE_DEFINITIONS
             ZEPHYRION_DATA_FROM_BIN="${ZEPHYRION_DATA_FROM_BIN}")

# The AppStream file names the web page and the screenshots under it only when there is
# one: without, it leaves them out rather than name a placeholder.
set(ZEPHYRION_METAINFO_LINKS "")
if(ZEPHYRION_HOMEPAGE)
  set(ZEPHYRION_SCREENSHOTS "${ZEPHYRION_HOMEPAGE}/docs/screenshots")
  file(READ ${CMAKE_SOURCE_DIR}/packaging/metainfo-links.xml.in links)
  string(CONFIGURE "${links}" ZEPHYRION_METAINFO_LINKS @ONLY)
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/packaging/metainfo-links.xml.in)
configure_file(${CMAKE_SOURCE_DIR}/packaging/zephyrion.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${ZEPHYRION_APPSTREAM_ID}.metainfo.xml @ONLY)

install(TARGETS zephyrion zephyrion-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ZEPHYRION_DATA_DIR}/ DESTINATION ${ZEPHYRION_DATADIR}/Data)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zephyrion.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${ZEPHYRION_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zephyrion.6 ${CMAKE_SOURCE_DIR}/packaging/zephyrion-sim.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/settings.ini
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zephyrion/examples)
install(FILES ${CMAKE_SOURCE_DIR}/COPYING DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zephyrion)
