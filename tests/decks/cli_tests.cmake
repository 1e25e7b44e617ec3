# The selection screens driven through the real executable, starting on them as deep links.
foreach(script play_from_decks play_from_level_map)
  add_test(NAME cli.${script}
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:gemelas> -DWORK=${CMAKE_BINARY_DIR}/cli-${script}
                   -P ${CMAKE_CURRENT_LIST_DIR}/${script}.cmake)
  set_tests_properties(cli.${script} PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy" WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
endforeach()
