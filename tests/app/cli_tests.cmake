# The soak: a few hundred whole games on both game screens, on two worker processes, each
# game's recorded result checked against the game played.
add_test(NAME cli.soak_games
         COMMAND gemelas soak --games 300 --jobs 2 --seed 19 --data-dir ${CMAKE_BINARY_DIR}/cli-soak)
set_tests_properties(cli.soak_games PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR} TIMEOUT 1200
  PROCESSORS 2)

# A game whose result does not reach the disk is reported, and the soak fails.
add_test(NAME cli.soak_reports_a_mismatch
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DWORK=${CMAKE_BINARY_DIR}/cli-soak-mismatch
                 -P ${CMAKE_CURRENT_LIST_DIR}/soak_mismatch.cmake)
add_test(NAME cli.soak_needs_games COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DARGS=soak
         -DEXPECT_CODE=2 "-DEXPECT_ERR=soak needs --games" -P ${CMAKE_CURRENT_LIST_DIR}/../support/expect_exit.cmake)
set_tests_properties(cli.soak_reports_a_mismatch cli.soak_needs_games PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
