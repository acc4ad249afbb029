# The suite runs on as many workers as the machine has cores. CTest starts the
# tests in the order they were added unless it knows their cost, and a clean
# build knows none, so the few long ones (whole levels played through the
# runner, the real-window runs) would start last and run alone at the end.
# Their rough cost in seconds of the sanitizer build puts them first, beside
# the many short ones.
if(NOT GLOAMBY_TESTS)
  return()
endif()
foreach(entry frontend.tour:120 replay.level2:70 replay.level3:70 replay.level1:55 sim.runs:40
              app.window_runs:25
              app.window_smoke:15 replay.tutorial:13 replay.tolerance.tutorial:10 packaging.smoke:8 sim.drive:7
              sandbox.jump:7 sim.plumbing:6 sim.music:5 sim.level_file:5)
  string(REPLACE ":" ";" pair ${entry})
  list(GET pair 0 name)
  list(GET pair 1 cost)
  if(TEST ${name})
    set_tests_properties(${name} PROPERTIES COST ${cost})
  endif()
endforeach()
