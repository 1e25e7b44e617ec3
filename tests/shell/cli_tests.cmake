# The online menu's tickets through the real executable.
add_test(NAME cli.tickets_script
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DWORK=${CMAKE_BINARY_DIR}/cli-tickets
                 -P ${CMAKE_CURRENT_LIST_DIR}/tickets_script.cmake)
set_tests_properties(cli.tickets_script PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# The main menu through the real executable: the first-run language panel, settings,
# promotion, share and the quit panel.
add_test(NAME cli.menu_script
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DWORK=${CMAKE_BINARY_DIR}/cli-menu
                 -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/menu_script.txt -P ${CMAKE_CURRENT_LIST_DIR}/menu_script.cmake)
set_tests_properties(cli.menu_script PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})

# The start-up screens through the real executable.
add_test(NAME cli.startup_first_and_second_run
         COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DWORK=${CMAKE_BINARY_DIR}/cli-startup
                 -P ${CMAKE_CURRENT_LIST_DIR}/startup_first_run.cmake)
set_tests_properties(cli.startup_first_and_second_run PROPERTIES
  ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
