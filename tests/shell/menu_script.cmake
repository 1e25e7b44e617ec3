# The main menu by taps through the real executable, on a fresh data folder (so the language
# panel of the first run is open): the script ends when it taps SalirAplicacion (exit 0), the
# chosen language is saved and the dump shows the menu's state.
# Arguments: -DEXE=<gemelas> -DWORK=<scratch folder> -DSCRIPT=<menu_script.txt>
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
configure_file(${SCRIPT} ${WORK}/script.txt @ONLY)
execute_process(COMMAND ${EXE} --headless --data-dir ${WORK}/data --screen Menu --script ${WORK}/script.txt
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\nstdout: ${out}\nstderr: ${err}")
endif()
string(FIND "${out}" "screen: Menu" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the menu did not open:\n${out}")
endif()
file(READ ${WORK}/menu-dump.json dump)
foreach(fragment "\"menuSalirActivo\": false" "\"CodigoIdioma\": \"it\"" "\"BotonSonido\": false")
  string(FIND "${dump}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the dump lacks ${fragment}")
  endif()
endforeach()
execute_process(COMMAND ${EXE} data show --data-dir ${WORK}/data OUTPUT_VARIABLE shown RESULT_VARIABLE code)
string(FIND "${shown}" "\"idioma\": \"it\"" at)
if(NOT code EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the chosen language was not saved:\n${shown}")
endif()
