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
