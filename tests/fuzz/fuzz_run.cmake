# Runs one fuzz target for a fixed number of runs from its committed corpus.
# Fails on any crash, leak, hang or broken promise the engine reports.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(
  COMMAND ${FUZZER} -runs=${RUNS} -seed=1 -timeout=20 -rss_limit_mb=2048
          -print_final_stats=1 ${SCRATCH} ${CORPUS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${rc}):\n${out}${err}")
endif()
string(REGEX MATCH "stat::number_of_executed_units: *([0-9]+)" _ "${err}")
message(STATUS "${FUZZER}: ${CMAKE_MATCH_1} runs")
if(CMAKE_MATCH_1 LESS RUNS)
  message(FATAL_ERROR "only ${CMAKE_MATCH_1} of ${RUNS} runs were made:\n${err}")
endif()
