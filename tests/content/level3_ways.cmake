# Level 3's ways on, as a person takes them: the pointer held where the hero
# means to go, nothing clicked. Each case places the hero, holds the pointer
# where it says from the pass it says, and after the last pass wants the hero
# unhurt and standing where the way leads (x and y at least those given).
#   name | hero at | pointer lines (joined by &) | passes | x from | y from
set(cases
  "off the top of the deck's lift with the pointer a little to the right, onto the stern's sill and out, not down into the hold|6600,2450|1 cursor 6800 2450|1200|7280|2380"
  "the same with the pointer up and to the right|6600,2450|1 cursor 6850 2300|1200|7280|2380"
  "thrown high over the lift, the pointer over the sill: down onto it and out|6650,2800|1 cursor 6900 2900|1200|7280|2380"
)
file(MAKE_DIRECTORY ${OUT})
set(i 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" f "${case}")
  list(GET f 0 name)
  list(GET f 1 at)
  list(GET f 2 lines)
  list(GET f 3 passes)
  list(GET f 4 xmin)
  list(GET f 5 ymin)
  string(REPLACE " & " "\n" lines "${lines}")
  math(EXPR i "${i} + 1")
  file(WRITE ${OUT}/way${i}.txt "${lines}\n")
  execute_process(COMMAND ${SIM} --seed 1 --level 3 --hero-at ${at} --input ${OUT}/way${i}.txt
                          --frames ${passes} --state -
                  RESULT_VARIABLE rc OUTPUT_VARIABLE state ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the runner failed (${rc}): ${err}")
  endif()
  string(JSON health GET "${state}" hero health)
  string(JSON x GET "${state}" hero x)
  string(JSON y GET "${state}" hero y)
  if(NOT health EQUAL 5)
    message(SEND_ERROR "${name}: the hero was hurt (health ${health})")
  endif()
  if(x LESS xmin OR y LESS ymin)
    message(SEND_ERROR "${name}: the hero ends at ${x}, ${y}, short of ${xmin}, ${ymin}")
  endif()
endforeach()
