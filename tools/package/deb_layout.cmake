# Run by CPack on the staged Debian package before it is packed: Debian keeps games in /usr/games
# and their manual pages in section 6. The game finds /usr/share/gemelas from there as from bin/.
set(usr ${CPACK_TEMPORARY_DIRECTORY}/usr)
if(NOT EXISTS ${usr}/bin/gemelas)
  message(FATAL_ERROR "no usr/bin/gemelas in the staged package ${CPACK_TEMPORARY_DIRECTORY}")
endif()
file(MAKE_DIRECTORY ${usr}/games)
file(RENAME ${usr}/bin/gemelas ${usr}/games/gemelas)
file(REMOVE_RECURSE ${usr}/bin)
