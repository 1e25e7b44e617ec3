# The solo game screen played through the real executable.
add_test(NAME cli.quick_game_script
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DWORK=${CMAKE_BINARY_DIR}/cli-quick-game
                 -P ${CMAKE_CURRENT_LIST_DIR}/play_quick_game.cmake)
set_tests_properties(cli.quick_game_script PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# The versus game screen played through the real executable.
add_test(NAME cli.versus_game_script
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DWORK=${CMAKE_BINARY_DIR}/cli-versus-game
                 -P ${CMAKE_CURRENT_LIST_DIR}/play_versus_game.cmake)
set_tests_properties(cli.versus_game_script PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# The pause button toggles on both game screens, tapped through the automation driver.
add_test(NAME cli.pause_button_toggles_solo
         COMMAND gemelas --headless --data-dir ${CMAKE_BINARY_DIR}/cli-pause-solo --seed 3 --screen Progresivo
                 --param t_juego=rapido --param tema=c_animales --param nivel=1
                 --script ${CMAKE_CURRENT_LIST_DIR}/scripts/pause_button_toggles.txt)
add_test(NAME cli.pause_button_toggles_versus
         COMMAND gemelas --headless --data-dir ${CMAKE_BINARY_DIR}/cli-pause-versus --seed 3 --screen JuegoMultijugador
                 --param t_juego=vs --param tema=c_frutas --param nivel=1 --script ${CMAKE_CURRENT_LIST_DIR}/scripts/pause_versus.txt)
set_tests_properties(cli.pause_button_toggles_solo cli.pause_button_toggles_versus PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# The bots play both level lists; the report and the chart stay in the artifacts folder.
add_test(NAME cli.levels_check_bots
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DGAMES=20 -DJOBS=4 -DOUT=${CMAKE_BINARY_DIR}/artifacts/levels
                 -P ${CMAKE_CURRENT_LIST_DIR}/levels_check.cmake)
set_tests_properties(cli.levels_check_bots PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR} TIMEOUT 900
  PROCESSORS 4)

# A bad number of games is a usage error.
add_test(NAME cli.levels_check_bad_play COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas>
         "-DARGS=levels;check;--play;0" -DEXPECT_CODE=2 "-DEXPECT_ERR=--play needs a number"
         -P ${CMAKE_CURRENT_LIST_DIR}/../support/expect_exit.cmake)

# Hints on the solo screen through the real executable.
add_test(NAME cli.hints_script
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DWORK=${CMAKE_BINARY_DIR}/cli-hints
                 -P ${CMAKE_CURRENT_LIST_DIR}/hints_script.cmake)
set_tests_properties(cli.hints_script PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
