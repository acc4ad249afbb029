# Two identical runs of the runner give byte-identical state and pictures.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(WRITE ${OUT}/input.txt "1 mouse 40 -25\n3 button left down\n4 button left up\n6 keydown 27\n")
foreach(run a b)
  execute_process(
    COMMAND ${SIM} --frames 10 --seed 3 --input ${OUT}/input.txt --state ${OUT}/${run}.json
            --state-every 4 --screenshot ${OUT}/${run}.png
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}")
  endif()
endforeach()
foreach(ext json png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/a.${ext} ${OUT}/b.${ext}
                  RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "the two runs wrote different ${ext} output")
  endif()
endforeach()
file(STRINGS ${OUT}/a.json lines)
list(LENGTH lines count)
if(NOT count EQUAL 3)
  message(FATAL_ERROR "expected state lines after passes 4, 8 and 10, got ${count}")
endif()
list(GET lines 2 last)
if(NOT last MATCHES "^\\{\"frame\":10,\"gameState\":")
  message(FATAL_ERROR "the last line is not the final pass: ${last}")
endif()
