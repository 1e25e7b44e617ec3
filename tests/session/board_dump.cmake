# Shared by the scripts that play a whole game through the executable.

# Runs gemelas with ${ARGS} on a data folder and a script; any exit code but 0 fails the test.
function(run_gemelas script data)
  execute_process(COMMAND ${EXE} ${ARGS} --data-dir ${data} --script ${script}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "gemelas ${script} exited with ${code}\n${out}\n${err}")
  endif()
endfunction()

# Reads the board "Tablero" from a dump and groups its card paths by motif code: sets `codes`
# (each code once), `cards_of_<code>` (the paths of that code's cards) and `pairs`, forgetting
# the board read before.
macro(read_board_pairs dump_file)
  foreach(code ${codes})
    unset(cards_of_${code})
  endforeach()
  file(READ ${dump_file} dump)
  string(JSON count LENGTH "${dump}" children)
  math(EXPR last "${count} - 1")
  set(board "")
  foreach(i RANGE ${last})
    string(JSON name GET "${dump}" children ${i} name)
    if(name STREQUAL "Tablero")
      string(JSON board GET "${dump}" children ${i})
    endif()
  endforeach()
  if(board STREQUAL "")
    message(FATAL_ERROR "the dump has no board 'Tablero'")
  endif()
  set(codes "")
  string(JSON cards LENGTH "${board}" children)
  math(EXPR last "${cards} - 1")
  foreach(i RANGE ${last})
    string(JSON path GET "${board}" children ${i} path)
    string(JSON code GET "${board}" children ${i} state codigo)
    list(APPEND codes ${code})
    list(APPEND cards_of_${code} ${path})
  endforeach()
  list(REMOVE_DUPLICATES codes)
  list(LENGTH codes pairs)
endmacro()

# Runs the script text `script` followed by a dump of the board on a data folder of its own,
# then reads the dealt board's pairs as read_board_pairs does.
macro(dump_dealt_board script)
  file(WRITE ${WORK}/look.txt "${script}dump ${WORK}/board.json\n")
  run_gemelas(${WORK}/look.txt ${WORK}/look-data)
  read_board_pairs(${WORK}/board.json)
endmacro()

# Appends to the script in `var` the taps that find every pair of the board read last, one pair
# after another.
macro(append_pair_taps var)
  foreach(code ${codes})
    list(GET cards_of_${code} 0 first)
    list(GET cards_of_${code} 1 second)
    string(APPEND ${var} "tap ${first}\nframes 3\ntap ${second}\nframes 20\n")
  endforeach()
endmacro()

# Runs the script text `script` on a data folder of its own; the progress it leaves must then
# match `pattern` as in expect_in_progress.
function(play_and_expect_in_progress script pattern what)
  file(WRITE ${WORK}/play.txt "${script}")
  run_gemelas(${WORK}/play.txt ${WORK}/play-data)
  expect_in_progress(${WORK}/play-data "${pattern}" "${what}")
endfunction()

# `gemelas data show` on a data folder must exit 0 and its output match `pattern`; `what` names
# the record in the failure.
function(expect_in_progress data pattern what)
  execute_process(COMMAND ${EXE} data show --data-dir ${data} RESULT_VARIABLE code OUTPUT_VARIABLE shown
                  ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "gemelas data show exited with ${code}\n${err}")
  endif()
  if(NOT shown MATCHES "${pattern}")
    message(FATAL_ERROR "${what} is not in the progress:\n${shown}")
  endif()
endfunction()
