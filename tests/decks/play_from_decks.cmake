# From the deck screen to a finished quick game through the real executable, with no main
# menu: a deck, a board, then the board is played pair by pair (a first run dumps the dealt
# board, a second run with the same seed and the same taps plays it). `gemelas data show`
# must then hold the recorded board 10001.
# Arguments: -DEXE=<gemelas> -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ARGS --headless --seed 11 --screen M_Deck)
include(${CMAKE_CURRENT_LIST_DIR}/../session/board_dump.cmake)

string(CONCAT choose "frames 5\n"
  "expect-text MainCanvas/SafeArea/Encabezado/Titulo/Texto \"Elige un mazo\"\n"
  "tap MainCanvas/SafeArea/Lista/ScrollContent/Deck_c_animales\n"
  "until-screen M_Nivel 5\n"
  "expect-text MainCanvas/SafeArea/Encabezado/Titulo/Subtitulo Animales\n"
  "tap MainCanvas/SafeArea/Tableros/Tablero_1\n"
  "until-screen Progresivo 5\n"
  "frames 2\n")
dump_dealt_board("${choose}")

set(play "${choose}")
append_pair_taps(play)
string(APPEND play "frames 30\n"
  "expect MainCanvas/UIGameOver/Caja\n"
  "expect-text MainCanvas/UIGameOver/Caja/Titulo \"¡Tablero completo!\"\n")
play_and_expect_in_progress("${play}" "10001" "the quick game on board 1")
message(STATUS "deck, board and a quick game of ${pairs} pairs played from M_Deck")
