# Level 3's ways on, as a person takes them: the pointer held where the hero
# means to go, nothing clicked (the case's fields are level_ways.cmake's).
include(${CMAKE_CURRENT_LIST_DIR}/level_ways.cmake)
set(cases
  "off the top of the deck's lift with the pointer a little to the right, onto the stern's sill and out, not down into the hold|6600,2450|1 cursor 6800 2450|1200|-|7280|2380"
  "the same with the pointer up and to the right|6600,2450|1 cursor 6850 2300|1200|-|7280|2380"
  "thrown high over the lift, the pointer over the sill: down onto it and out|6650,2800|1 cursor 6900 2900|1200|-|7280|2380"
)
play_ways(3 "${cases}")
