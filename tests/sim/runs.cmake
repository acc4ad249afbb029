# Recorded runs: level 1's replay kept as a run file by --record, played back
# by --run to the same finishing pass, time and hero, pass by pass (a hash of
# its outline); files that are not runs are refused with a reason. With QUICK
# (the sanitizer build) the run is the last stretch of level 1 from a placed
# hero, and the ghost, which needs a run from the level's start, is left out.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(route --input replays/level1.txt)
if(QUICK)
  file(WRITE ${OUT}/steer.txt "5 mouse 400 0\n")
  set(route --hero-at 9700,870 --input ${OUT}/steer.txt)
endif()
execute_process(
  COMMAND ${SIM} --seed 1 --level 1 ${route} --frames 60000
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

# A best time made by a kept run names it, and --verify-best plays it back;
# an entry whose time the run does not give, or whose run is gone, fails.
set(home $ENV{XDG_DATA_HOME})
file(REMOVE_RECURSE ${home})
file(WRITE ${OUT}/finish.txt "5 mouse 400 0\n300 char 65\n301 char 98\n302 char 13\n")
execute_process(
  COMMAND ${SIM} --seed 3 --level 1 --hero-at 9700,870 --input ${OUT}/finish.txt --keep-runs
          --frames 400 --until-state 5
  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
file(GLOB scores ${home}/*/*/highscores.txt)
if(NOT rc EQUAL 0 OR NOT scores)
  message(FATAL_ERROR "a kept run's best time: status ${rc}: ${err}")
endif()
file(READ ${scores} table)
if(NOT table MATCHES "^Ab        1 ([0-9-]+level1\\.run)\n")
  message(FATAL_ERROR "the best time does not name its run: ${table}")
endif()
set(run_name ${CMAKE_MATCH_1})
execute_process(COMMAND ${SIM} --verify-best RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"run\":\"${run_name}\",\"reproduced\":true"
   OR NOT out MATCHES "{\"verified\":1,\"failed\":0}")
  message(FATAL_ERROR "--verify-best: status ${rc}: ${out}${err}")
endif()
execute_process(COMMAND ${SIM} --run ${home}/Gloamby/Gloamby/runs/${run_name}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"name\":\"Ab\"")
  message(FATAL_ERROR "the run does not carry the name typed for its time: ${out}")
endif()
string(REPLACE "Ab        1 " "Ab        0 " forged "${table}")
file(WRITE ${scores} "${forged}")
execute_process(COMMAND ${SIM} --verify-best RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1 OR NOT out MATCHES "the run's time is not the entry's")
  message(FATAL_ERROR "a forged time passed --verify-best: status ${rc}: ${out}")
endif()
file(WRITE ${scores} "${table}")
file(REMOVE ${home}/Gloamby/Gloamby/runs/${run_name})
execute_process(COMMAND ${SIM} --verify-best RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 1 OR NOT out MATCHES "not a usable run")
  message(FATAL_ERROR "a missing run passed --verify-best: status ${rc}: ${out}")
endif()

if(QUICK)
  return()
endif()

# The next attempt at level 1 races the fastest kept run from the level's
# start: its ghost sets off along the recorded path while the hero waits. A
# run from a placed hero never races, and "off" in ghost.txt hides it.
file(REMOVE_RECURSE ${home})
file(MAKE_DIRECTORY ${home}/Gloamby/Gloamby/runs)
file(COPY ${OUT}/level1.run DESTINATION ${home}/Gloamby/Gloamby/runs)
execute_process(COMMAND ${SIM} --seed 1 --level 1 --keep-runs --frames 300 --state -
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\"ghost\":{\"x\":([0-9.]+),")
  message(FATAL_ERROR "no ghost in the next attempt: status ${rc}: ${out}${err}")
endif()
if(CMAKE_MATCH_1 LESS 700)
  message(FATAL_ERROR "the ghost stayed at the start: ${CMAKE_MATCH_1}")
endif()
file(WRITE ${home}/Gloamby/Gloamby/ghost.txt "off\n")
execute_process(COMMAND ${SIM} --seed 1 --level 1 --keep-runs --frames 10 --state -
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR out MATCHES "\"ghost\":")
  message(FATAL_ERROR "the ghost shows though switched off: ${out}")
endif()
