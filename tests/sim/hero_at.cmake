# --hero-at with --level starts the chosen level with its hero elsewhere, for
# trying one stretch of a level; without a level it is refused.
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${SIM} --seed 1 --level 1 --hero-at 3000,1500 --frames 1
                        --state ${OUT}/state.json
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "level 1 with --hero-at: status ${rc}")
endif()
file(READ ${OUT}/state.json state)
if(NOT state MATCHES "\"hero\":{\"x\":(-?[0-9.]+),\"y\":(-?[0-9.]+)")
  message(FATAL_ERROR "no hero in the state: ${state}")
endif()
set(x ${CMAKE_MATCH_1})
set(y ${CMAKE_MATCH_2})
if(x LESS 2990 OR x GREATER 3010 OR y LESS 1480 OR y GREATER 1510)
  message(FATAL_ERROR "the hero starts at (${x}, ${y}), not near (3000, 1500)")
endif()
execute_process(COMMAND ${SIM} --frames 1 --hero-at 3000,1500 RESULT_VARIABLE rc2
                OUTPUT_QUIET ERROR_QUIET)
if(NOT rc2 EQUAL 2)
  message(FATAL_ERROR "--hero-at without a level should give status 2, got ${rc2}")
endif()
