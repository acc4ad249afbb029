cmake_minimum_required(VERSION 3.25)
# gloamby's command line, answered before any window opens: each case is the
# arguments, the status, and what standard output or standard error says.
set(cases
  "--help|0|out|usage: gloamby .*--fullscreen.*--windowed.*F12 screenshot"
  "-h|0|out|usage: gloamby"
  "--version|0|out|^gloamby ${VERSION}\n$"
  "--bogus|2|err|unknown option '--bogus'"
  "--windowed -x|2|err|unknown option '-x'"
  "--fullscreen --windowed|2|err|exclude each other"
  "fullscreen|2|err|unknown option 'fullscreen'"
  "--help|0|out|--watch FILE.*--hero-at X,Y"
  "--watch|2|err|missing value after --watch"
  "--hero-at 1e9,0|2|err|bad value '1e9,0' for --hero-at"
  "--watch a.run --hero-at 1,2|2|err|--watch plays the run as it was"
)
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts -1 pattern)
  list(GET parts -2 stream)
  list(GET parts -3 status)
  list(GET parts 0 line)
  separate_arguments(parts UNIX_COMMAND "${line}")
  execute_process(COMMAND ${GAME} ${parts} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 20)
  if(NOT rc STREQUAL status)
    message(FATAL_ERROR "gloamby ${parts}: status ${rc}, expected ${status} (${out}${err})")
  endif()
  if(stream STREQUAL "out")
    set(text "${out}")
  else()
    set(text "${err}")
  endif()
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "gloamby ${parts}: ${stream} does not match '${pattern}': ${out}${err}")
  endif()
endforeach()
