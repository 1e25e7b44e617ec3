# The online menu through the real executable with no tickets left today: the ticket menu
# waits for a video, the video is watched to the end and closed, the tickets are 3 again.
# Arguments: -DEXE=<gemelas> -DWORK=<scratch folder>
cmake_minimum_required(VERSION 3.19)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
# Today's refill has already happened, and the tickets are spent.
string(TIMESTAMP today "%m/%d/%Y 00:00:00")
file(WRITE ${WORK}/data/preferences.json "{\"tickets\": 0, \"ticketDate\": \"${today}\"}\n")
file(WRITE ${WORK}/ads.json "{\"ads\": {\"load_seconds\": 0.3, \"video\": {\"seconds\": 3.0}}}\n")

set(menu MainCanvas/MenuTickets/Caja)
set(valor MainCanvas/SafeArea/Contenido/Tickets/Icono/Valor)
file(WRITE ${WORK}/tickets.txt
  "until-screen JuegoOnline_Menu\n"
  "frames 2\n"
  "expect-text ${valor} 0\n"
  "tap MainCanvas/SafeArea/Contenido/BotonTickets\n"
  "frames 2\n"
  "expect ${menu}/Panel/wait\n"
  "expect-hidden ${menu}/Panel/BotonReward\n"
  "wait 0.5\n"
  "expect-hidden ${menu}/Panel/wait\n"
  "tap ${menu}/Panel/BotonReward\n"
  "wait 0.5\n"
  "expect-text RewardedVideo/Content/Header/Countdown \"Reward in 3 s\"\n"
  "wait 3\n"
  "expect-text RewardedVideo/Content/Header/Countdown \"Reward granted\"\n"
  "tap RewardedVideo/Content/Header/Close\n"
  "frames 2\n"
  "expect-hidden RewardedVideo\n"
  "expect ${menu}/AnimReward\n"
  "expect-hidden ${menu}/Panel\n"
  "expect-text ${valor} 3\n"
  "wait 1.6\n"
  "expect-hidden MainCanvas/MenuTickets\n")
execute_process(COMMAND ${EXE} --headless --seed 3 --screen JuegoOnline_Menu --config ${WORK}/ads.json
                        --data-dir ${WORK}/data --script ${WORK}/tickets.txt
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the ticket script exited with ${code}\n${out}\n${err}")
endif()
file(READ ${WORK}/data/preferences.json prefs)
string(JSON tickets GET "${prefs}" tickets)
if(NOT tickets EQUAL 3)
  message(FATAL_ERROR "the stored tickets are ${tickets}, not 3:\n${prefs}")
endif()
message(STATUS "a whole video brought the tickets from 0 to 3")
