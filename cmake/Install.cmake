# `cmake --install build [--prefix DIR]`: the game in bin/, its art, sounds and data in
# share/doll-atelier/ (where an installed game looks for them), a desktop entry, the AppStream
# metadata and the icon at the usual sizes.
include(GNUInstallDirs)

set(DA_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(DA_ICON_SIZES 48 64 128 256 512)
set(DA_ICON_PNGS "")
foreach(size ${DA_ICON_SIZES})
  set(png ${CMAKE_BINARY_DIR}/icons/${size}/${DA_PACKAGE_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND ${DA_RSVG_CONVERT} --width=${size} --height=${size} --format=png --output=${png} ${DA_PACKAGING}/${DA_PACKAGE_ID}.svg
    DEPENDS ${DA_PACKAGING}/${DA_PACKAGE_ID}.svg
    COMMENT "Icon ${size}px"
    VERBATIM)
  list(APPEND DA_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(da_icons ALL DEPENDS ${DA_ICON_PNGS})

install(TARGETS doll-atelier RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/art/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doll-atelier/art
        FILES_MATCHING PATTERN "*.png" PATTERN "sprites.json" PATTERN "slices.json"
        PATTERN "raw" EXCLUDE PATTERN "meta" EXCLUDE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/sound/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doll-atelier/sound)
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doll-atelier/data)
install(FILES ${DA_PACKAGING}/${DA_PACKAGE_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DA_PACKAGING}/${DA_PACKAGE_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DA_PACKAGING}/${DA_PACKAGE_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
