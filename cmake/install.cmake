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
# The window icon's pictures, content/icon/zmk-<size>.png (or zmk-<w>x<h>.png), by size.
file(GLOB zmk_icons CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/icon/zmk-*.png)
foreach(icon IN LISTS zmk_icons)
  get_filename_component(size ${icon} NAME_WE)
  string(REGEX REPLACE "^zmk-" "" size ${size})
  if(size MATCHES "^[0-9]+$")
    set(size ${size}x${size})
  endif()
  if(size MATCHES "^[0-9]+x[0-9]+$")
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}/apps RENAME zmk.png COMPONENT game)
  endif()
endforeach()
