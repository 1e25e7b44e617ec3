# Hints through the real executable on a quick game with no hints: the hint button opens the
# hint panel, a whole video gives 3 hints, one is spent and every face shows for 3 s of real
# time, then the cards are face down again.
# Arguments: -DEXE=<gemelas> -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/ads.json "{\"ads\": {\"load_seconds\": 0.3, \"video\": {\"seconds\": 3.0}}}\n")
set(ARGS --headless --seed 5 --config ${WORK}/ads.json --screen Progresivo --param t_juego=rapido
    --param tema=c_animales --param nivel=1)
include(${CMAKE_CURRENT_LIST_DIR}/board_dump.cmake)

set(lupa MainCanvas/SafeArea/Encabezado/Booster_Lupa)
set(panel MainCanvas/MenuHint)
file(WRITE ${WORK}/hints.txt
  "until-screen Progresivo\n"
  "wait 1\n"
  "expect ${lupa}/Suma\n"
  "expect-hidden ${lupa}/Contador\n"
  "tap ${lupa}\n"
  "frames 2\n"
  "expect ${panel}\n"
  "expect-text ${panel}/Caja/Premio/HintCant X3\n"
  "wait 0.5\n"
  "tap ${panel}/Caja/BotonReward\n"
  "wait 0.5\n"
  "expect RewardedVideo\n"
  "wait 3\n"
  "expect-text RewardedVideo/Content/Header/Countdown \"Reward granted\"\n"
  "tap RewardedVideo/Content/Header/Close\n"
  "frames 3\n"
  "expect-hidden ${panel}\n"
  "expect-hidden ${lupa}/Suma\n"
  "expect-text ${lupa}/Contador/Numero 3\n"
  "tap ${lupa}\n"
  "frames 10\n"
  "expect-text ${lupa}/Contador/Numero 2\n"
  "dump ${WORK}/start.json\n"
  "wait 2.4\n"
  "dump ${WORK}/late.json\n"
  "wait 0.6\n"
  "dump ${WORK}/after.json\n")
run_gemelas(${WORK}/hints.txt ${WORK}/data)

# Reads a dump: `shown` is how many cards show their face, `cards` how many there are,
# `showing` whether the controller says a hint display runs.
function(faces dump_file)
  file(READ ${dump_file} dump)
  string(JSON count LENGTH "${dump}" children)
  math(EXPR last "${count} - 1")
  set(n 0)
  set(total 0)
  foreach(i RANGE ${last})
    string(JSON name GET "${dump}" children ${i} name)
    if(name STREQUAL "LevelManager")
      string(JSON showing GET "${dump}" children ${i} state mostrandoHint)
      set(showing ${showing} PARENT_SCOPE)
    elseif(name STREQUAL "Tablero")
      string(JSON cards LENGTH "${dump}" children ${i} children)
      math(EXPR lastCard "${cards} - 1")
      foreach(c RANGE ${lastCard})
        string(JSON face GET "${dump}" children ${i} children ${c} state caraVisible)
        math(EXPR total "${total} + 1")
        if(face)
          math(EXPR n "${n} + 1")
        endif()
      endforeach()
    endif()
  endforeach()
  set(shown ${n} PARENT_SCOPE)
  set(cards ${total} PARENT_SCOPE)
endfunction()

foreach(moment start late)
  faces(${WORK}/${moment}.json)
  if(cards EQUAL 0 OR NOT shown EQUAL cards OR NOT showing)
    message(FATAL_ERROR "${moment} of the hint: ${shown} of ${cards} faces shown, display running: ${showing}")
  endif()
endforeach()
faces(${WORK}/after.json)
if(NOT shown EQUAL 0 OR showing)
  message(FATAL_ERROR "after the hint: ${shown} of ${cards} faces still shown, display running: ${showing}")
endif()
message(STATUS "3 hints from a video; one spent showed all ${cards} faces for 3 s")
