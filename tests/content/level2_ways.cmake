# Level 2's ways up, as a person takes them: the pointer held to the side of
# the hero, nothing clicked, and a lift does the climbing, each through its
# key (the case's fields are level_ways.cmake's).
include(${CMAKE_CURRENT_LIST_DIR}/level_ways.cmake)
set(cases
  "the chimney's lift carries a hero walking west from the start, the pointer far to the side, up through its key|768,2208|1 cursor -400 2208|900|1|130|2300"
  "the pillar's lift sets a hero down on the pillar through its key|1450,2208|1 cursor 1720 2208 & 200 cursor 1720 2700 & 350 cursor 2150 2550|700|0|1820|2145"
  "a hero who waits at band B's edge boards the ferry at its west end and rides through its key|3150,1240|1 cursor 3150 1230 & 1250 cursor 3600 1300|1700|2|0|0"
  "off the raised floor into the pit, its key, and its shaft's lifts up to the east rim stairs|3750,780|1 cursor 3300 600 & 600 cursor 4500 400|1400|5|4300|1170"
  "the lift by the hall's mouth carries a hero through the spare key, west of the manatee's ride|5150,2420|1 cursor 4990 2800|700|3|4875|2340"
)
play_ways(2 "${cases}")

# The ferry over the trench waits for nobody: the runner reports where each
# manatee swims, so that a player (or the tolerance tool's person) can wait
# at the trench's edge for it to come back. It sets out from its home by
# band B's west floor towards its target over the trench's raised floor.
execute_process(COMMAND ${SIM} --seed 1 --level 2 --frames 680 --state - --state-every 20
                RESULT_VARIABLE rc OUTPUT_VARIABLE rows)
string(REGEX MATCHALL "[^\n]+" rows "${rows}")
list(GET rows 0 first)
list(GET rows -1 last)
string(JSON n LENGTH "${first}" props manatees)
if(NOT n EQUAL 3)
  message(FATAL_ERROR "expected the three manatees in the state, got ${n}")
endif()
string(JSON x0 GET "${first}" props manatees 1 x)
string(JSON x1 GET "${last}" props manatees 1 x)
string(JSON y1 GET "${last}" props manatees 1 y)
if(x0 LESS 3400 OR x0 GREATER 3460 OR x1 LESS 3700 OR x1 GREATER 3790 OR NOT y1 EQUAL 1088)
  message(FATAL_ERROR "the ferry should swim from about 3420 to about 3776 at y 1088: "
                      "${x0} at pass 20, ${x1}, ${y1} at pass 680")
endif()
