# The runner's own failures end it with a non-zero status and a message: an
# input that is not a regular file, a hero placed where no level reaches, an
# output that cannot be written (/dev/full takes the open but no bytes). And
# SIGINT or SIGTERM end it, as `timeout` expects, with the state so far.
file(MAKE_DIRECTORY ${OUT})
file(MAKE_DIRECTORY ${OUT}/a-directory)
set(cases
  "input is a directory|--frames 5 --input ${OUT}/a-directory|a-directory"
  "input is a device|--frames 5 --input /dev/zero|/dev/zero"
  "hero far outside any level|--level 1 --hero-at 3e38,100|--hero-at"
  "state to a full disk|--frames 5 --state /dev/full|/dev/full"
  "screenshot to a full disk|--frames 5 --screenshot /dev/full|/dev/full"
  "overview to a full disk|--level 1 --overview /dev/full|/dev/full")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 what)
  list(GET parts 1 args)
  list(GET parts 2 named)
  separate_arguments(args)
  execute_process(COMMAND ${SIM} ${args} RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET
                  TIMEOUT 60)
  if(rc EQUAL 0 OR NOT rc MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${what}: status ${rc}, expected a failure\n${err}")
  endif()
  string(FIND "${err}" "${named}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: the message does not name ${named}\n${err}")
  endif()
endforeach()

foreach(sig INT TERM)
  file(REMOVE ${OUT}/signal.json)
  # The signal comes once the first state is out (start-up may be slow on a
  # busy machine); without its handler the runner would play for hours, and
  # the last kill ends it then.
  execute_process(
    COMMAND sh -c "\"$0\" --frames 100000000 --state \"$1\" --state-every 10 & pid=$!
                   for i in $(seq 600); do [ -s \"$1\" ] && break; sleep 0.1; done
                   kill -${sig} $pid
                   for i in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
                   kill -KILL $pid 2>/dev/null
                   wait $pid" ${SIM} ${OUT}/signal.json
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(sig STREQUAL "INT")
    set(want 130)
  else()
    set(want 143)
  endif()
  if(NOT rc EQUAL want)
    message(FATAL_ERROR "SIG${sig}: status ${rc}, expected ${want}\n${err}")
  endif()
  file(STRINGS ${OUT}/signal.json lines)
  list(LENGTH lines n)
  if(n EQUAL 0)
    message(FATAL_ERROR "SIG${sig}: no state was written before the end")
  endif()
  list(GET lines -1 last)
  string(JSON frame GET "${last}" frame)
  if(frame GREATER_EQUAL 100000000)
    message(FATAL_ERROR "SIG${sig}: the run was not cut short")
  endif()
endforeach()
