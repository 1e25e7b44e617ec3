# Installs BUILD into a prefix outside the source and build trees, checks the desktop files,
# then runs the installed game through PATH from an unrelated folder with the XDG folders
# pointed at scratch space: it must find its resources in the prefix, play a script and keep
# its data under XDG_DATA_HOME.
# Arguments: -DBUILD=<build tree> -DSOURCE=<source tree> -DAPP_ID=<desktop id>
cmake_minimum_required(VERSION 3.19)
string(MD5 tag "${BUILD}")
set(WORK /tmp/gemelas-install-test-${tag})
file(REMOVE_RECURSE ${WORK})
set(P ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${P}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code}):\n${err}")
endif()

set(expected bin/gemelas share/gemelas/assets/settings.json share/gemelas/assets/Fonts/Game.ttf
    share/gemelas/assets/content/catalog.json share/gemelas/content-host
    share/applications/${APP_ID}.desktop share/metainfo/${APP_ID}.metainfo.xml share/doc/gemelas/copyright)
foreach(size 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${P}/${f})
    message(FATAL_ERROR "the install lacks ${f}")
  endif()
endforeach()

function(check_tool tool)
  find_program(exe ${tool} REQUIRED)
  execute_process(COMMAND ${exe} ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${tool} ${ARGN} failed (${code}):\n${out}${err}")
  endif()
  unset(exe CACHE)
endfunction()
check_tool(desktop-file-validate ${P}/share/applications/${APP_ID}.desktop)
check_tool(appstreamcli validate --no-net ${P}/share/metainfo/${APP_ID}.metainfo.xml)

set(HERE ${WORK}/somewhere-else)
set(XDG ${WORK}/xdg-data)
file(MAKE_DIRECTORY ${HERE})
set(run ${CMAKE_COMMAND} -E env "PATH=${P}/bin:$ENV{PATH}" XDG_DATA_HOME=${XDG} HOME=${WORK}/home gemelas)

execute_process(COMMAND ${run} --help WORKING_DIRECTORY ${HERE} RESULT_VARIABLE code OUTPUT_VARIABLE help)
if(NOT code EQUAL 0 OR NOT help MATCHES "^usage: gemelas.*\n$")
  message(FATAL_ERROR "gemelas --help exited ${code} or does not end its usage with a newline:\n${help}")
endif()

set(area CanvasTablero/SafeArea/AreaTablero/ContenedorTablero)
file(WRITE ${HERE}/look.txt "frames 2\nexpect ${area}\nexpect-text MainCanvas/SafeArea/Encabezado/Marcadores/Movimientos/Valor 0\n"
     "dump board.json\nscreenshot board.png\n")
set(game --headless --seed 5 --screen Progresivo --param t_juego=rapido --param tema=c_animales --param nivel=1)
execute_process(COMMAND ${run} ${game} --script look.txt WORKING_DIRECTORY ${HERE}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the installed game failed its script (${code}):\n${out}\n${err}")
endif()
foreach(f board.json board.png)
  if(NOT EXISTS ${HERE}/${f})
    message(FATAL_ERROR "the script did not write ${f} in its working folder")
  endif()
endforeach()

# Its data lives in the XDG data folder, and nothing it wrote names the trees it came from.
file(GLOB_RECURSE kept LIST_DIRECTORIES false ${XDG}/*)
list(FILTER kept INCLUDE REGEX "/gemelas.log$")
if(NOT kept)
  message(FATAL_ERROR "no gemelas.log under XDG_DATA_HOME ${XDG}")
endif()
file(READ ${kept} log)
foreach(tree ${SOURCE} ${BUILD})
  string(FIND "${log}${out}${err}" "${tree}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the installed game used ${tree}:\n${log}")
  endif()
endforeach()
file(GLOB here RELATIVE ${HERE} ${HERE}/*)
if(NOT here STREQUAL "board.json;board.png;look.txt")
  message(FATAL_ERROR "the game wrote into its working folder: ${here}")
endif()

# A file left out of the install is missing, not read from the source tree still on disk.
file(REMOVE ${P}/share/gemelas/assets/settings.json)
execute_process(COMMAND ${run} ${game} --script look.txt WORKING_DIRECTORY ${HERE}
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(code EQUAL 0 OR NOT err MATCHES "settings.json")
  message(FATAL_ERROR "without its settings.json the installed game exited ${code}:\n${err}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "installed game played from ${HERE}")
