# The installed game: installs the build into a temporary prefix and plays it from elsewhere.
add_test(NAME install.installed_game_plays_from_anywhere
         COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR} -DAPP_ID=${GEMELAS_APP_ID}
                 -P ${CMAKE_CURRENT_LIST_DIR}/installed_game.cmake)
set_tests_properties(install.installed_game_plays_from_anywhere PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
