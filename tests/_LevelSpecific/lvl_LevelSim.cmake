# The runner plays a compiled level file with the hero in it: after two
# seconds the hero rests on the file's floor (top at y = 130 in the test box)
# instead of falling through it, and a file that does not load ends the run
# with status 1.
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${SIM} --level-file ${LEVEL} --hero-at 162.5,200 --frames 200
                        --state ${OUT}/state.json
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the runner failed (${rc}): ${err}")
endif()
file(READ ${OUT}/state.json state)
string(JSON game GET "${state}" gameState)
string(JSON y GET "${state}" hero y)
string(JSON x GET "${state}" hero x)
if(NOT game EQUAL 8)
  message(FATAL_ERROR "expected a level in play (state 8), got ${game}")
endif()
if(y LESS 130 OR y GREATER 260)
  message(FATAL_ERROR "the hero is not resting on the floor: centre y = ${y}")
endif()
if(x LESS 65 OR x GREATER 975)
  message(FATAL_ERROR "the hero left the box: centre x = ${x}")
endif()

execute_process(COMMAND ${SIM} --level-file ${OUT}/no-such-level.dat --frames 5
                RESULT_VARIABLE rc2 ERROR_VARIABLE err2)
if(NOT rc2 EQUAL 1)
  message(FATAL_ERROR "a missing level file should give status 1, got ${rc2}")
endif()
execute_process(COMMAND ${SIM} --hero-at 1,2 --frames 5 RESULT_VARIABLE rc3 ERROR_VARIABLE err3)
if(NOT rc3 EQUAL 2)
  message(FATAL_ERROR "--hero-at without --level-file is a usage error, got ${rc3}")
endif()
