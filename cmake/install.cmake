# cmake --install build --prefix P: the game in P/bin, its read-only files in P/share/zmk (the
# program finds them from where it stands), a desktop entry and the icons. The driver installs
# beside the game only when asked for: --component driver.
include(GNUInstallDirs)
set(ZMK_SHARE ${CMAKE_INSTALL_DATADIR}/zmk)

install(TARGETS zmk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
install(TARGETS zmk-drive RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT driver EXCLUDE_FROM_ALL)

# The content the running game reads; the written texts and tables ship in their built form.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${ZMK_SHARE}/content COMPONENT game
  PATTERN "text" EXCLUDE PATTERN "tables" EXCLUDE PATTERN "dungeons" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/config/default.json DESTINATION ${ZMK_SHARE}/config COMPONENT game)
install(DIRECTORY ${PROJECT_BINARY_DIR}/data/ DESTINATION ${ZMK_SHARE}/data COMPONENT game)

install(FILES ${PROJECT_SOURCE_DIR}/cmake/zmk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
# The icon's pictures, drawn at build time into icon/zmk-<size>.png.
if(TARGET zmk-icon)
  foreach(size 256 128 64 48 32 16)
    install(FILES ${PROJECT_BINARY_DIR}/icon/zmk-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME zmk.png COMPONENT game OPTIONAL)
  endforeach()
endif()
