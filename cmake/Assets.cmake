# Build-time assets: the art (SVG sources rasterised 1:1 with rsvg-convert, trimmed, one manifest),
# the sounds (made by the synthesiser), and copies of the data files and nine-slice borders.
#
#   build/art/<picture>.png      trimmed pictures
#   build/art/sprites.json       {picture: {w, h, cw, ch, ox, oy[, atlas, ax, ay]}} (trimmed size, canvas
#                                size, offset; for a picture packed into an atlas, the page and where
#                                its trimmed pixels sit on it)
#   build/art/atlas_ui_<n>.png   the UI kit's pictures and the icons (ui_*, icon_*) packed into a few
#                                pages, so a screen's widgets draw from one texture
#   build/art/atlas_items_<n>.png  the item cards (icon_item_*), pages of their own
#   build/art/slices.json        copy of assets/art/ui/slices.json ({} when there is none)
#   build/data/**                copy of assets/data/**
#   build/sound/*.wav            made by tools/synth.cpp, plus any recorded clips in assets/sound
#
# A picture is named after its file without the extension; in assets/art/arms/<template>/ the bare
# arm (arm.svg) is arm_<template> and every other part P is arm_<template>_P (NotArm.svg gives
# arm_<template>_NotArm). A hair or brow picture (assets/art/doll/{fronthair,backhair,eyebrow}) is
# its tinted base, and <name>_overlay its untinted shine and line art (from one SVG's
# <g id="base"> and <g id="overlay">). assets/art/doll/eyelid holds each eye style's closed lids
# (<eye>_lid, <eye>_happy), drawn on the doll canvas and not catalogue items (no cell icon).

# --- script mode: the copy step, run on every build ------------------------------------------------
if(CMAKE_SCRIPT_MODE_FILE)
  if(DA_COPY_SRC AND DA_COPY_OUT)
    if(IS_DIRECTORY "${DA_COPY_SRC}/data")
      file(COPY "${DA_COPY_SRC}/data/" DESTINATION "${DA_COPY_OUT}/data")
    else()
      file(MAKE_DIRECTORY "${DA_COPY_OUT}/data")
    endif()
    file(MAKE_DIRECTORY "${DA_COPY_OUT}/art" "${DA_COPY_OUT}/sound")
    if(EXISTS "${DA_COPY_SRC}/art/ui/slices.json")
      file(COPY "${DA_COPY_SRC}/art/ui/slices.json" DESTINATION "${DA_COPY_OUT}/art")
    elseif(NOT EXISTS "${DA_COPY_OUT}/art/slices.json")
      file(WRITE "${DA_COPY_OUT}/art/slices.json" "{}\n")
    endif()
    file(GLOB clips "${DA_COPY_SRC}/sound/*.wav" "${DA_COPY_SRC}/sound/*.ogg")
    if(clips)
      file(COPY ${clips} DESTINATION "${DA_COPY_OUT}/sound")
    endif()
  endif()
  return()
endif()

# --- tools ---------------------------------------------------------------------------------------
find_program(DA_RSVG_CONVERT rsvg-convert)
if(NOT DA_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert was not found; it rasterises the art. Install librsvg2-bin "
                      "(bash scripts/setup does) and configure again.")
endif()

add_executable(da_art_trim tools/art_trim.cpp)
target_compile_options(da_art_trim PRIVATE ${DA_WARNINGS})
target_link_libraries(da_art_trim PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PNG::PNG nlohmann_json::nlohmann_json)

add_executable(da_synth tools/synth.cpp)
target_compile_options(da_synth PRIVATE ${DA_WARNINGS})

set(DA_ART_SRC ${CMAKE_SOURCE_DIR}/assets/art)
set(DA_ART_OUT ${CMAKE_BINARY_DIR}/art)
set(DA_SOUND_OUT ${CMAKE_BINARY_DIR}/sound)
file(MAKE_DIRECTORY ${DA_ART_OUT}/raw ${DA_ART_OUT}/meta ${DA_ART_OUT}/svg ${DA_SOUND_OUT})

# --- art -----------------------------------------------------------------------------------------
file(GLOB_RECURSE DA_SVGS CONFIGURE_DEPENDS ${DA_ART_SRC}/*.svg)
list(SORT DA_SVGS)
set(DA_ART_PNGS "")
set(DA_ART_METAS "")
set(DA_ART_META_LIST "")
set(DA_ATLAS_PNGS "")
set(DA_ATLAS_LIST "")
set(DA_ITEM_ATLAS_PNGS "")
set(DA_ITEM_ATLAS_LIST "")
set(DA_ART_NAMES "")
set(DA_ART_SOURCES_OF "")
# Longest side, in pixels, of an item's cell picture (cells are about 200 units on the 1080 canvas).
set(DA_ITEM_ICON_SIDE 168)
# Hair icons show a warm caramel (one of the hair presets) rather than the cream the art is drawn
# in; brows the colour the doll view gives them with that hair (hair x cream shade x 0.6).
set(DA_ICON_HAIR_TINT C48E61)
set(DA_ICON_BROW_TINT 6C4629)
# The bare head of the first skin, at the icons' scale, as a mannequin for hair icons (the part
# above the neck line, in canvas units).
set(DA_MANNEQUIN "")
set(DA_MANNEQUIN_NECK 402)
if(EXISTS ${DA_ART_SRC}/doll/skin/skin_00.svg)
  set(DA_MANNEQUIN ${DA_ART_OUT}/raw/mannequin@icon.png)
  add_custom_command(
    OUTPUT ${DA_MANNEQUIN}
    COMMAND ${DA_RSVG_CONVERT} --zoom=2 --format=png --output=${DA_MANNEQUIN} ${DA_ART_SRC}/doll/skin/skin_00.svg
    DEPENDS ${DA_ART_SRC}/doll/skin/skin_00.svg
    COMMENT "Art mannequin head for hair icons"
    VERBATIM)
endif()

foreach(svg ${DA_SVGS})
  file(RELATIVE_PATH rel ${DA_ART_SRC} ${svg})
  get_filename_component(stem ${svg} NAME_WLE)
  if(rel MATCHES "^arms/([^/]+)/([^/]+)\\.svg$")
    if(CMAKE_MATCH_2 STREQUAL "arm")
      set(name "arm_${CMAKE_MATCH_1}")
    else()
      set(name "arm_${CMAKE_MATCH_1}_${CMAKE_MATCH_2}")
    endif()
  else()
    set(name ${stem})
  endif()
  if(NOT name MATCHES "^[A-Za-z0-9_-][A-Za-z0-9_.-]*$")
    message(WARNING "art: ${rel} is skipped: picture names are letters, digits, '_', '-' and '.'")
    continue()
  endif()
  list(FIND DA_ART_NAMES ${name} seen)
  if(NOT seen EQUAL -1)
    list(GET DA_ART_SOURCES_OF ${seen} first)
    message(WARNING "art: ${rel} and ${first} both make the picture \"${name}\"; ${first} is used")
    continue()
  endif()
  list(APPEND DA_ART_NAMES ${name})
  list(APPEND DA_ART_SOURCES_OF ${rel})

  # Hair and brows are tinted at run time; their shine, line art and ornaments stay untinted in a
  # companion picture <name>_overlay that the doll view draws over the layer. The source keeps both
  # in one SVG (<g id="base">, <g id="overlay">); the build makes one SVG of each.
  set(source ${svg})
  set(overlay_svg "")
  if(rel MATCHES "^doll/(fronthair|backhair|eyebrow)/")
    set(source ${DA_ART_OUT}/svg/${name}.svg)
    set(overlay_svg ${DA_ART_OUT}/svg/${name}_overlay.svg)
    add_custom_command(
      OUTPUT ${source} ${overlay_svg}
      COMMAND da_art_trim split ${svg} ${source} ${overlay_svg}
      DEPENDS ${svg} da_art_trim
      COMMENT "Art ${name}: base and overlay"
      VERBATIM)
    set(overlay_png ${DA_ART_OUT}/${name}_overlay.png)
    set(overlay_meta ${DA_ART_OUT}/meta/${name}_overlay.json)
    add_custom_command(
      OUTPUT ${overlay_png} ${overlay_meta}
      COMMAND ${DA_RSVG_CONVERT} --format=png --output=${DA_ART_OUT}/raw/${name}_overlay.png ${overlay_svg}
      COMMAND da_art_trim trim ${DA_ART_OUT}/raw/${name}_overlay.png ${overlay_png} ${overlay_meta} ${name}_overlay
      DEPENDS ${overlay_svg} da_art_trim
      COMMENT "Art ${name}_overlay"
      VERBATIM)
    list(APPEND DA_ART_PNGS ${overlay_png})
    list(APPEND DA_ART_METAS ${overlay_meta})
    string(APPEND DA_ART_META_LIST "${overlay_meta}\n")
    list(APPEND DA_ART_NAMES ${name}_overlay)
    list(APPEND DA_ART_SOURCES_OF ${rel})
  endif()

  set(raw ${DA_ART_OUT}/raw/${name}.png)
  set(png ${DA_ART_OUT}/${name}.png)
  set(meta ${DA_ART_OUT}/meta/${name}.json)
  # A picture may draw another SVG beside it (<image href="bg1.svg"/>: the decoration icons show
  # their backgrounds and large pieces that way); it is drawn again when that one changes. rsvg only
  # reads files in the same folder or below, so that is where the names are looked for.
  set(drawn_svgs "")
  file(STRINGS ${svg} href_lines REGEX "href=\"[^\"/]+\\.svg\"")
  foreach(line ${href_lines})
    string(REGEX MATCHALL "href=\"[^\"/]+\\.svg\"" hrefs "${line}")
    foreach(h ${hrefs})
      string(REGEX REPLACE "^href=\"([^\"]+)\"$" "\\1" drawn "${h}")
      get_filename_component(folder ${svg} DIRECTORY)
      if(EXISTS ${folder}/${drawn})
        list(APPEND drawn_svgs ${folder}/${drawn})
      endif()
    endforeach()
  endforeach()
  add_custom_command(
    OUTPUT ${png} ${meta}
    COMMAND ${DA_RSVG_CONVERT} --format=png --output=${raw} ${source}
    COMMAND da_art_trim trim ${raw} ${png} ${meta} ${name}
    DEPENDS ${source} ${svg} ${drawn_svgs} da_art_trim
    COMMENT "Art ${name}"
    VERBATIM)
  list(APPEND DA_ART_PNGS ${png})
  list(APPEND DA_ART_METAS ${meta})
  if(name MATCHES "^(ui|icon)_")
    list(APPEND DA_ATLAS_PNGS ${png})
    string(APPEND DA_ATLAS_LIST "${png}\n")
  endif()
  string(APPEND DA_ART_META_LIST "${meta}\n")

  # Every catalogue item also gets its cell picture, icon_item_<name>: the item cut out of a
  # larger rasterisation, shrunk onto a card that fills an item cell, packed into the atlas pages
  # with the kit so a whole item page draws from a few textures. The skin shows the head and
  # shoulders; hair shows in a showcase colour on a mannequin head; face parts are zoomed in.
  if(rel MATCHES "^doll/([^/]+)/[^/]+\\.svg$" AND NOT CMAKE_MATCH_1 STREQUAL "eyelid")
    set(category ${CMAKE_MATCH_1})
    set(icon_name "icon_item_${name}")
    set(icon_raw ${DA_ART_OUT}/raw/${name}@icon.png)
    set(icon_png ${DA_ART_OUT}/${icon_name}.png)
    set(icon_meta ${DA_ART_OUT}/meta/${icon_name}.json)
    set(icon_options --card)
    set(icon_commands "")
    set(icon_depends ${source} da_art_trim)
    # The small face parts are drawn four times over so that they still fill a cell sharply.
    set(icon_zoom 2)
    if(category MATCHES "^(eye|eyebrow|lip|subface)$")
      set(icon_zoom 4)
    endif()
    if(category STREQUAL "skin")
      list(APPEND icon_options --region 40,40,560,640)
    elseif(category MATCHES "^(eye|eyebrow)$")
      # A pair, closer together: the space between the eyes would leave each one small.
      list(APPEND icon_options --gap 268,332)
    elseif(category STREQUAL "bag")
      # The bag itself, not the length of its strap from the shoulder.
      list(APPEND icon_options --region 0,470,600,1000)
    elseif(category STREQUAL "subface")
      # Cheek pairs (blush, freckles, whiskers) close up the same way; glasses keep their bridge.
      list(APPEND icon_options --gap 256,344)
    endif()
    if(overlay_svg)
      set(overlay_raw ${DA_ART_OUT}/raw/${name}_overlay@icon.png)
      list(APPEND icon_commands COMMAND ${DA_RSVG_CONVERT} --zoom=${icon_zoom} --format=png --output=${overlay_raw} ${overlay_svg})
      list(APPEND icon_depends ${overlay_svg})
      if(category STREQUAL "eyebrow")
        list(APPEND icon_options --tint ${DA_ICON_BROW_TINT} --over ${overlay_raw})
      else()
        list(APPEND icon_options --tint ${DA_ICON_HAIR_TINT} --over ${overlay_raw})
        if(DA_MANNEQUIN)
          # Front hair over the head, the head over back hair; the head without its body.
          if(category STREQUAL "fronthair")
            list(APPEND icon_options --under ${DA_MANNEQUIN}:${DA_MANNEQUIN_NECK})
          else()
            list(APPEND icon_options --cover ${DA_MANNEQUIN}:${DA_MANNEQUIN_NECK})
          endif()
          list(APPEND icon_depends ${DA_MANNEQUIN})
        endif()
      endif()
    endif()
    add_custom_command(
      OUTPUT ${icon_png} ${icon_meta}
      COMMAND ${DA_RSVG_CONVERT} --zoom=${icon_zoom} --format=png --output=${icon_raw} ${source}
      ${icon_commands}
      COMMAND da_art_trim icon ${icon_raw} ${icon_zoom} ${icon_png} ${icon_meta} ${icon_name} ${DA_ITEM_ICON_SIDE} ${icon_options}
      DEPENDS ${icon_depends}
      COMMENT "Art ${icon_name}"
      VERBATIM)
    list(APPEND DA_ART_PNGS ${icon_png})
    list(APPEND DA_ART_METAS ${icon_meta})
    list(APPEND DA_ITEM_ATLAS_PNGS ${icon_png})
    string(APPEND DA_ITEM_ATLAS_LIST "${icon_png}\n")
    string(APPEND DA_ART_META_LIST "${icon_meta}\n")
  endif()
endforeach()

# The list changes only when pictures come or go; the manifest follows it and every picture.
list(LENGTH DA_ART_NAMES DA_ART_COUNT)
file(GENERATE OUTPUT ${DA_ART_OUT}/meta.list CONTENT "${DA_ART_META_LIST}")
file(GENERATE OUTPUT ${DA_ART_OUT}/atlas_ui.list CONTENT "${DA_ATLAS_LIST}")
file(GENERATE OUTPUT ${DA_ART_OUT}/atlas_items.list CONTENT "${DA_ITEM_ATLAS_LIST}")
add_custom_command(
  OUTPUT ${DA_ART_OUT}/atlas_ui.json
  COMMAND da_art_trim atlas ${DA_ART_OUT} atlas_ui ${DA_ART_OUT}/atlas_ui.list
  DEPENDS ${DA_ATLAS_PNGS} ${DA_ART_OUT}/atlas_ui.list da_art_trim
  COMMENT "Art atlas of the UI kit and icons"
  VERBATIM)
# The item cards have pages of their own: the first screens read only the kit's pages, and an item
# page reads the cards'.
add_custom_command(
  OUTPUT ${DA_ART_OUT}/atlas_items.json
  COMMAND da_art_trim atlas ${DA_ART_OUT} atlas_items ${DA_ART_OUT}/atlas_items.list
  DEPENDS ${DA_ITEM_ATLAS_PNGS} ${DA_ART_OUT}/atlas_items.list da_art_trim
  COMMENT "Art atlas of the item cards"
  VERBATIM)
add_custom_command(
  OUTPUT ${DA_ART_OUT}/sprites.json
  COMMAND da_art_trim manifest ${DA_ART_OUT}/sprites.json ${DA_ART_OUT}/meta.list ${DA_ART_OUT}/atlas_ui.json
          ${DA_ART_OUT}/atlas_items.json
  DEPENDS ${DA_ART_METAS} ${DA_ART_OUT}/meta.list ${DA_ART_OUT}/atlas_ui.json ${DA_ART_OUT}/atlas_items.json da_art_trim
  COMMENT "Art manifest (${DA_ART_COUNT} pictures)"
  VERBATIM)

# --- sound ---------------------------------------------------------------------------------------
set(DA_SOUNDS click reward music_home music_dressup)
set(DA_SOUND_FILES "")
foreach(s ${DA_SOUNDS})
  list(APPEND DA_SOUND_FILES ${DA_SOUND_OUT}/${s}.wav)
endforeach()
add_custom_command(
  OUTPUT ${DA_SOUND_FILES}
  COMMAND da_synth ${DA_SOUND_OUT}
  DEPENDS da_synth
  COMMENT "Sounds"
  VERBATIM)

# --- copies, every build -------------------------------------------------------------------------
add_custom_target(da_assets_copy
  COMMAND ${CMAKE_COMMAND} -DDA_COPY_SRC=${CMAKE_SOURCE_DIR}/assets -DDA_COPY_OUT=${CMAKE_BINARY_DIR}
          -P ${CMAKE_CURRENT_LIST_FILE}
  COMMENT "Copying data and nine-slice borders"
  VERBATIM)

add_custom_target(da_assets ALL DEPENDS ${DA_ART_PNGS} ${DA_ART_OUT}/sprites.json ${DA_SOUND_FILES})
add_dependencies(da_assets da_assets_copy)
