# The first run and the second through the real executable on a fresh data folder: the age
# screen, the consent form, the splash bar, the menu; then straight to the menu.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/first.txt [=[
until-screen FirstOpen 5
frames 2
expect MainCanvas/SafeArea/Contenido/Caja/Lista/Contenido/Anio_--
tap MainCanvas/SafeArea/Contenido/Caja/BotonNoAcepto
until-screen Splash 5
wait 3
expect ConsentForm/Formulario/Caja/Pagina1/BotonAceptarTodo
tap ConsentForm/Formulario/Caja/Pagina1/BotonAceptarTodo
wait 4
dump ${WORK}/first.json
]=])
file(WRITE ${WORK}/second.txt [=[
wait 6
dump ${WORK}/second.json
]=])
foreach(run first second)
  file(READ ${WORK}/${run}.txt text)
  string(CONFIGURE "${text}" text)
  file(WRITE ${WORK}/${run}.txt "${text}")
  execute_process(COMMAND ${EXE} --headless --data-dir ${WORK}/data --seed 1 --script ${WORK}/${run}.txt
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${run} run: exit code ${code}\nstdout: ${out}\nstderr: ${err}")
  endif()
  set(${run}_out "${out}")
  set(${run}_err "${err}")
endforeach()

# Until the main menu is registered the bar stops at 50 with the load logged as failed.
string(FIND "${first_err}" "cannot load screen 'Menu'" no_menu)
if(no_menu EQUAL -1)
  set(first_screens "screen: Splash\nscreen: FirstOpen\nscreen: Splash\nscreen: Menu\n")
  set(second_screens "screen: Splash\nscreen: Menu\n")
else()
  set(first_screens "screen: Splash\nscreen: FirstOpen\nscreen: Splash\n")
  set(second_screens "screen: Splash\n")
endif()
foreach(run first second)
  string(REGEX MATCHALL "screen: [A-Za-z_]+\n" screens "${${run}_out}")
  string(JOIN "" screens ${screens})
  if(NOT screens STREQUAL ${run}_screens)
    message(FATAL_ERROR "${run} run opened:\n${screens}expected:\n${${run}_screens}")
  endif()
endforeach()
foreach(line "consent OK" "LOAD_SCREEN - inicializando Ads" "LOAD_SCREEN - End Init GAME")
  string(FIND "${first_err}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the first run did not log '${line}':\n${first_err}")
  endif()
endforeach()
string(FIND "${second_err}" "consent OK" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the second run asked for consent again:\n${second_err}")
endif()
if(NOT no_menu EQUAL -1)
  file(READ ${WORK}/first.json dump)
  string(REGEX REPLACE "[ \n]" "" dump "${dump}")
  string(FIND "${dump}" "\"valores\":[0.0,10.0,20.0,30.0,40.0,50.0]" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the splash bar did not fill to 50 step by step:\n${dump}")
  endif()
endif()
