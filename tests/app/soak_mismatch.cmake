# The progress file's place is taken by a folder, so no save can land: the first game's
# check must say so, and the soak must exit 1 with the game named.
# Arguments: -DEXE=<gemelas> -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data/gamedata.dat)
execute_process(COMMAND ${EXE} soak --games 1 --data-dir ${WORK}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1)
  message(FATAL_ERROR "exit code ${code}, expected 1\nstdout: ${out}\nstderr: ${err}")
endif()
foreach(fragment "soak: game 0 (level 1, seed 1) does not match" "gamedata.dat" "--first 0 --seed 1"
                 "1 did not match")
  string(FIND "${err}${out}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the report lacks '${fragment}':\nstdout: ${out}\nstderr: ${err}")
  endif()
endforeach()
