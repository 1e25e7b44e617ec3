# Plays a whole quick game through the real executable: a first run dumps the dealt board, the
# pairs are read from the dump, and a second run with the same seed turns them pair by pair and
# checks the results panel. Then `gemelas data show` must hold the recorded board 10001.
# Arguments: -DEXE=<gemelas> -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ARGS --headless --seed 7 --screen Progresivo --param t_juego=rapido --param tema=c_animales --param nivel=1)

include(${CMAKE_CURRENT_LIST_DIR}/board_dump.cmake)

dump_dealt_board("frames 2\n")

set(play "frames 2\n")
append_pair_taps(play)
set(panel MainCanvas/UIGameOver/Caja)
string(APPEND play "frames 30\n"
  "expect ${panel}\n"
  "expect-text ${panel}/Titulo \"¡Tablero completo!\"\n"
  "expect-text MainCanvas/SafeArea/Encabezado/Marcadores/Movimientos/Valor ${pairs}\n"
  "expect ${panel}/Estrellas/Estrella1\n"
  "expect ${panel}/NuevoRecord\n"
  "expect-text ${panel}/NuevoRecord \"¡Nuevo récord!\"\n"
  "expect-hidden ${panel}/Botones/BotonSiguiente\n"
  "expect-text ${panel}/Cifras/Bonus/Titulo Combos\n")
play_and_expect_in_progress("${play}" "10001" "the finished quick game 10001")
message(STATUS "quick game of ${pairs} pairs played and recorded")
