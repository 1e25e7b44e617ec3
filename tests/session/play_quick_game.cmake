# Plays a whole quick game through the real executable: a first run dumps the dealt board, the
# pairs are read from the dump, and a second run with the same seed turns them pair by pair and
# checks the results panel. Then `gemelas data show` must hold the recorded board 10001.
# Arguments: -DEXE=<gemelas> -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ARGS --headless --seed 7 --screen Progresivo --param t_juego=rapido --param tema=c_animales --param nivel=1)

include(${CMAKE_CURRENT_LIST_DIR}/board_dump.cmake)

file(WRITE ${WORK}/look.txt "frames 2\ndump ${WORK}/board.json\n")
run_gemelas(${WORK}/look.txt ${WORK}/look-data)

read_board_pairs(${WORK}/board.json)

set(play "frames 2\n")
foreach(code ${codes})
  list(GET cards_of_${code} 0 first)
  list(GET cards_of_${code} 1 second)
  string(APPEND play "tap ${first}\nframes 3\ntap ${second}\nframes 20\n")
endforeach()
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
file(WRITE ${WORK}/play.txt "${play}")
run_gemelas(${WORK}/play.txt ${WORK}/play-data)

execute_process(COMMAND ${EXE} data show --data-dir ${WORK}/play-data RESULT_VARIABLE code OUTPUT_VARIABLE shown
                ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "gemelas data show exited with ${code}\n${err}")
endif()
if(NOT shown MATCHES "10001")
  message(FATAL_ERROR "the finished quick game 10001 is not in the progress:\n${shown}")
endif()
message(STATUS "quick game of ${pairs} pairs played and recorded")
