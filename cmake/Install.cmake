# `cmake --install` lays the game out where a Linux desktop finds it; the installed game
# finds its Data folder at ../share/zephyrion/Data from its own folder.
install(TARGETS zephyrion zephyrion-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${ZEPHYRION_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zephyrion/Data)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zephyrion.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/zephyrion.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
