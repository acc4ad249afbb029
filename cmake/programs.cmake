add_executable(gloamby app/gloamby_main.cpp)
target_link_libraries(gloamby PRIVATE gloamby_game)

add_library(gloamby_sim STATIC
  sim/sim_Options.cpp
  sim/sim_Script.cpp
  sim/sim_State.cpp
  sim/sim_Runner.cpp
)
target_link_libraries(gloamby_sim PUBLIC gloamby_game)

add_executable(gloamby-sim sim/sim_Main.cpp)
target_link_libraries(gloamby-sim PRIVATE gloamby_sim)

gloamby_test(test_sim
  SOURCES tests/sim/sim_ScriptTest.cpp
  LIBS gloamby_sim)

if(GLOAMBY_TESTS)
  # The runner as a whole, exactly as replays and reviews call it.
  foreach(check determinism bad_input hero_at overview drive music)
    add_test(NAME sim.${check}
      COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:gloamby-sim> -DOUT=${CMAKE_BINARY_DIR}/simtest/${check}
              -P ${PROJECT_SOURCE_DIR}/tests/sim/${check}.cmake
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    # The runner never touches the real per-user settings and best times.
    set_tests_properties(sim.${check} PROPERTIES ENVIRONMENT
      "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/simtest/${check}-home")
  endforeach()
endif()
