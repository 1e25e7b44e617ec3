# Takes the screenshots the metainfo lists, headless: a quick game and a versus game, two cards turned on each.
# Arguments: -DEXE=<gemelas> -DOUT=<folder>
cmake_minimum_required(VERSION 3.19)
file(MAKE_DIRECTORY ${OUT})
function(shoot name wait)
  # Two cards turned, caught while both faces show.
  file(WRITE ${OUT}/${name}.txt "wait ${wait}\ntap Tablero/Carta_1_2\nframes 12\ntap Tablero/Carta_2_3\nframes 12\n"
       "screenshot ${OUT}/${name}.png\n")
  execute_process(COMMAND ${EXE} --headless --seed 3 --data-dir ${OUT}/data-${name} ${ARGN} --script ${OUT}/${name}.txt
                  RESULT_VARIABLE code ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${OUT}/data-${name} ${OUT}/${name}.txt)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${name} screenshot failed (${code}):\n${err}")
  endif()
endfunction()
shoot(solo 1 --screen Progresivo --param t_juego=rapido --param tema=c_animales --param nivel=3)
shoot(versus 3.5 --screen JuegoMultijugador --param tema=c_frutas --param nivel=3)
message(STATUS "screenshots in ${OUT}")
