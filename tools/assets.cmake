# Generated game art and sound: deck faces, card backs, UI art, flags, fonts, sounds, music,
# the downloadable-deck catalogue and contact sheets, all under GEMELAS_GENERATED_DIR.
# The stamp keeps a second build from regenerating anything unless a generator script changed.

find_program(GEMELAS_ART_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT GEMELAS_ART_PYTHON)
  find_program(GEMELAS_ART_PYTHON NAMES python3 REQUIRED)
endif()
cmake_host_system_information(RESULT gemelas_art_jobs QUERY NUMBER_OF_LOGICAL_CORES)

file(GLOB gemelas_art_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.py)
set(gemelas_assets_stamp ${GEMELAS_GENERATED_DIR}/assets.stamp)
set(gemelas_decks_stamp ${GEMELAS_GENERATED_DIR}/decks-checked.stamp)
set(gemelas_level_files ${CMAKE_SOURCE_DIR}/assets/Niveles/LevelList.json
                        ${CMAKE_SOURCE_DIR}/assets/Niveles/JuegoRapidoList.json)

# Every deck holds exactly the faces the levels draw from and no motif is in two decks; a
# change to the decks, the levels or the board's motif count checks again.
add_custom_command(
  OUTPUT ${gemelas_decks_stamp}
  COMMAND ${GEMELAS_ART_PYTHON} ${CMAKE_SOURCE_DIR}/tools/art/check_decks.py
          --header ${CMAKE_SOURCE_DIR}/board/pair_draw.h
          --levels ${gemelas_level_files}
          --stamp ${gemelas_decks_stamp}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/check_decks.py ${CMAKE_SOURCE_DIR}/tools/art/decks.py
          ${CMAKE_SOURCE_DIR}/board/pair_draw.h ${gemelas_level_files}
  COMMENT "Checking the decks against the levels"
  VERBATIM)

add_custom_command(
  OUTPUT ${gemelas_assets_stamp}
  COMMAND ${GEMELAS_ART_PYTHON} ${CMAKE_SOURCE_DIR}/tools/art/generate.py
          --out ${GEMELAS_GENERATED_DIR}
          --tools-dir ${CMAKE_SOURCE_DIR}/tools
          --credits ${CMAKE_SOURCE_DIR}/assets/CREDITS.md
          --jobs ${gemelas_art_jobs}
  COMMAND ${CMAKE_COMMAND} -E touch ${gemelas_assets_stamp}
  DEPENDS ${gemelas_decks_stamp}
          ${gemelas_art_scripts}
          ${CMAKE_SOURCE_DIR}/tools/package-lock.json
          ${CMAKE_SOURCE_DIR}/assets/CREDITS.md
  COMMENT "Generating game art and sounds"
  VERBATIM)

add_custom_target(gemelas_assets ALL DEPENDS ${gemelas_assets_stamp})
add_dependencies(gemelas_engine gemelas_assets)
