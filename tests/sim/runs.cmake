# Recorded runs: level 1's replay kept as a run file by --record, played back
# by --run to the same finishing pass, time and hero, pass by pass (a hash of
# its outline); files that are not runs are refused with a reason.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${SIM} --seed 1 --level 1 --input replays/level1.txt --frames 60000
          --until-state 11,14 --record ${OUT}/level1.run --state ${OUT}/recorded.json
  RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT}/level1.run)
  message(FATAL_ERROR "recording level 1: status ${rc}: ${err}")
endif()
file(READ ${OUT}/recorded.json recorded)
string(REGEX MATCH "^{\"frame\":([0-9]+)" _ "${recorded}")
set(end_pass ${CMAKE_MATCH_1})

# Another seed on the command line changes nothing: the run carries its own.
execute_process(COMMAND ${SIM} --seed 99 --run ${OUT}/level1.run
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"reproduced\":true")
  message(FATAL_ERROR "the run did not reproduce (status ${rc}): ${out}${err}")
endif()
foreach(field passes time heroHash endState)
  string(REGEX MATCH "\"${field}\":([^,]+),\"recorded[A-Za-z]+\":([^,]+)," _ "${out}")
  if("${CMAKE_MATCH_1}" STREQUAL "" OR NOT CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "${field}: played ${CMAKE_MATCH_1}, recorded ${CMAKE_MATCH_2}: ${out}")
  endif()
endforeach()
if(NOT out MATCHES "\"passes\":${end_pass},")
  message(FATAL_ERROR "the run should end on pass ${end_pass}, where the recording did: ${out}")
endif()

# Not runs: refused, naming the file and why.
file(WRITE ${OUT}/script.run "1 cursor 990 2240\n")
execute_process(COMMAND ${SIM} --run ${OUT}/script.run RESULT_VARIABLE rc ERROR_VARIABLE err
                OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err MATCHES "script.run is not a usable run: not a run file")
  message(FATAL_ERROR "a text file as a run: status ${rc}: ${err}")
endif()
execute_process(COMMAND ${SIM} --run ${OUT}/missing.run RESULT_VARIABLE rc ERROR_VARIABLE err
                OUTPUT_QUIET)
if(NOT rc EQUAL 2 OR NOT err MATCHES "missing.run is not a usable run")
  message(FATAL_ERROR "a missing run: status ${rc}: ${err}")
endif()

# A level left unfinished keeps no run, and says so.
execute_process(COMMAND ${SIM} --seed 1 --level 1 --frames 10 --record ${OUT}/short.run
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 1 OR EXISTS ${OUT}/short.run OR NOT err MATCHES "the level was not finished")
  message(FATAL_ERROR "an unfinished level: status ${rc}: ${err}")
endif()
