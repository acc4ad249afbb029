add_executable(gloamby app/gloamby_main.cpp app/app_CommandLine.cpp)
target_link_libraries(gloamby PRIVATE gloamby_game)

if(GLOAMBY_TESTS)
  # The game's command line, before any window opens.
  add_test(NAME app.command_line
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:gloamby> -DVERSION=${PROJECT_VERSION}
            -P ${PROJECT_SOURCE_DIR}/tests/app/command_line.cmake)
  # The game in a real X window on a private display, driven as a player would.
  add_test(NAME app.window_smoke
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/app/window_smoke.py $<TARGET_FILE:gloamby>
            ${CMAKE_BINARY_DIR}/windowtest
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(app.window_smoke PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  # A level finished in the window leaves a run that the window and the
  # runner both play back to the same end.
  add_test(NAME app.window_runs
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tests/app/window_runs.py $<TARGET_FILE:gloamby>
            $<TARGET_FILE:gloamby-sim> ${CMAKE_BINARY_DIR}/windowruns
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(app.window_runs PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
  # In the sanitizer build the real-window game runs on the system's X and GL
  # drivers, which keep allocations until the process ends: leaks are checked
  # by the headless suite, these tests check the window.
  if(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    set_tests_properties(app.window_smoke app.window_runs PROPERTIES
      ENVIRONMENT "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0")
  endif()
endif()

add_library(gloamby_sim STATIC
  sim/sim_Options.cpp
  sim/sim_Script.cpp
  sim/sim_State.cpp
  sim/sim_Runner.cpp
  sim/sim_RunCheck.cpp
)
target_link_libraries(gloamby_sim PUBLIC gloamby_game)

add_executable(gloamby-sim sim/sim_Main.cpp)
target_link_libraries(gloamby-sim PRIVATE gloamby_sim)

# Frames drawn in the real window, screen by screen: run by hand on a display
# (under Xvfb for the CPU renderer), never by CTest.
if(GLOAMBY_BENCH)
  add_executable(bench_frames bench/gfx_FrameBench.cpp)
  target_include_directories(bench_frames PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(bench_frames PRIVATE gloamby_sim)
  # Preloaded into the game: exits after the first frame is shown.
  add_library(bench_first_frame_exit SHARED bench/bench_FirstFrameExit.cpp)
  target_link_libraries(bench_first_frame_exit PRIVATE dl)
endif()

gloamby_test(test_sim
  SOURCES tests/sim/sim_ScriptTest.cpp
  LIBS gloamby_sim)

if(GLOAMBY_TESTS)
  # The runner as a whole, exactly as replays and reviews call it.
  # The sanitizer build plays the short runs only: whole levels it leaves to
  # the replays.
  set(_quick OFF)
  if(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    set(_quick ON)
  endif()
  foreach(check determinism bad_input hero_at overview drive plumbing music runs)
    add_test(NAME sim.${check}
      COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:gloamby-sim> -DOUT=${CMAKE_BINARY_DIR}/simtest/${check}
              -DQUICK=${_quick} -P ${PROJECT_SOURCE_DIR}/tests/sim/${check}.cmake
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    # The runner never touches the real per-user settings and best times.
    set_tests_properties(sim.${check} PROPERTIES ENVIRONMENT
      "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/simtest/${check}-home")
  endforeach()
endif()
