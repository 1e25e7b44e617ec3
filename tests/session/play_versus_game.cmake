# Plays a whole versus game through the real executable: a first run dumps the dealt board, the
# pairs are read from the dump, and a second run with the same seed lets blue find four pairs,
# miss, and red find the last two; the results panel must name blue the winner 4 to 2. Then
# `gemelas data show` must count the finished game.
# Arguments: -DEXE=<gemelas> -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ARGS --headless --seed 11 --screen JuegoMultijugador --param t_juego=vs --param tema=c_frutas --param nivel=1)

include(${CMAKE_CURRENT_LIST_DIR}/board_dump.cmake)

dump_dealt_board("until-screen JuegoMultijugador 30\nframes 5\n")
if(NOT pairs EQUAL 6)
  message(FATAL_ERROR "board 1 should hold 6 pairs, the dump shows ${pairs}")
endif()

set(header MainCanvas/SafeArea/Encabezado/Marcadores)
set(panel MainCanvas/UIGameOverVs/Caja)
# The countdown: the board takes no touch until it ends.
string(CONCAT play "until-screen JuegoMultijugador 30\nframes 5\nexpect MainCanvas/ContadorPanel\nback\n"
       "expect-hidden MainCanvas/UIPauseGame\nwait 3.2\nexpect-hidden MainCanvas/ContadorPanel\n"
       "expect-text MainCanvas/SafeArea/Turno/Texto \"Turno del azul\"\n")
set(index 0)
foreach(code ${codes})
  list(GET cards_of_${code} 0 first)
  list(GET cards_of_${code} 1 second)
  if(index EQUAL 4)
    # Blue misses with the first cards of the last two motifs; the turn passes after 1.1 s.
    list(GET codes 5 other)
    list(GET cards_of_${other} 0 miss)
    string(APPEND play "tap ${first}\nframes 3\ntap ${miss}\nwait 1.3\n"
                       "expect-text MainCanvas/SafeArea/Turno/Texto \"Turno del rojo\"\n")
  endif()
  string(APPEND play "tap ${first}\nframes 3\ntap ${second}\nframes 5\n")
  math(EXPR index "${index} + 1")
endforeach()
string(APPEND play "frames 30\n"
  "expect ${panel}\n"
  "expect-text ${panel}/Titulo \"¡Gana el azul!\"\n"
  "expect-text ${panel}/Jugador1/Puntos 4\n"
  "expect-text ${panel}/Jugador2/Puntos 2\n"
  "expect-text ${header}/Jugador1/Puntos 4\n"
  "expect-text ${header}/Jugador2/Puntos 2\n"
  "expect ${panel}/Jugador1/Resultado\n"
  "expect-text ${panel}/BotonRematch/Texto Revancha\n")
play_and_expect_in_progress("${play}" "\"cantJugadasTot\": *1[,\n ]" "the finished versus game")
message(STATUS "versus game of ${pairs} pairs played, blue won 4 to 2")
