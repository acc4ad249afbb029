# --drive: after the --input file, script lines come from standard input as
# the run reaches them, and 'FRAME state' writes that pass's state at once;
# the run then goes on to --frames. The passes played are the same as from a
# file: the state at pass 60 of a driven run is the file run's.
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/first.txt "3 cursor 1330 580\n")
file(WRITE ${OUT}/more.txt "20 state\n40 cursor 1200 700\n60 state\n")
file(WRITE ${OUT}/all.txt "3 cursor 1330 580\n40 cursor 1200 700\n")
execute_process(COMMAND ${SIM} --level 4 --frames 80 --input ${OUT}/first.txt --drive --state -
                INPUT_FILE ${OUT}/more.txt RESULT_VARIABLE rc OUTPUT_VARIABLE driven)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a driven run should succeed, got ${rc}")
endif()
string(REGEX MATCHALL "\"frame\":[0-9]+" frames "${driven}")
if(NOT frames STREQUAL "\"frame\":20;\"frame\":60;\"frame\":80")
  message(FATAL_ERROR "expected the states of passes 20, 60 and the last, 80; got ${frames}")
endif()
execute_process(COMMAND ${SIM} --level 4 --frames 60 --input ${OUT}/all.txt --state -
                RESULT_VARIABLE rc2 OUTPUT_VARIABLE filed)
string(REGEX MATCH "\"frame\":60[^\n]*" at60 "${driven}")
string(REGEX MATCH "\"hero\":{\"x\":[^,]+,\"y\":[^,]+" hero60 "${at60}")
string(REGEX MATCH "\"hero\":{\"x\":[^,]+,\"y\":[^,]+" heroFiled "${filed}")
if(hero60 STREQUAL "" OR NOT hero60 STREQUAL heroFiled)
  message(FATAL_ERROR "the hero at pass 60 driven differs from a file's: '${hero60}', '${heroFiled}'")
endif()
# A line for a pass already gone would be applied late: status 2, and why.
file(WRITE ${OUT}/late.txt "30 state\n10 cursor 1 1\n")
execute_process(COMMAND ${SIM} --level 4 --frames 80 --drive --state -
                INPUT_FILE ${OUT}/late.txt RESULT_VARIABLE rc3 ERROR_VARIABLE err)
if(NOT rc3 EQUAL 2 OR NOT err MATCHES "is gone")
  message(FATAL_ERROR "a line for a pass gone should stop the run with status 2, got ${rc3}: ${err}")
endif()
