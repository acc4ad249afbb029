# hero: the player, its health meter, and the sandbox the runner can start it in.
target_sources(gloamby_game PRIVATE
  _GameEngine/game_Player.cpp
  _GameObjects/obj_HealthMeter.cpp
)

gloamby_test(test_hero
  SOURCES
    tests/_GameEngine/game_PlayerTest.cpp
    tests/_Physics/phy_Scenes.cpp
    tests/_GameObjects/obj_HealthMeterTest.cpp
    tests/_Graphics/gfx_TestEnvironment.cpp
  LIBS gloamby_game)

# The runner's test room. The runner is defined after this file is read, so
# the room joins it once every area file has been read.
cmake_language(DEFER CALL target_sources gloamby-sim PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/sandbox/sandbox_Level.cpp)

if(GLOAMBY_TESTS)
  # The hero in the runner's test room, driven by scripted input only.
  foreach(scenario rest jump grip space)
    set(script ${scenario})
    if(scenario STREQUAL "space")
      set(script grip)
    endif()
    add_test(NAME sandbox.${scenario}
      COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:gloamby-sim> -DSCENARIO=${scenario}
              -DOUT=${CMAKE_BINARY_DIR}/sandbox/${scenario} -DSRC=${PROJECT_SOURCE_DIR}/tests/sandbox
              -P ${PROJECT_SOURCE_DIR}/tests/sandbox/${script}.cmake
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(sandbox.${scenario} PROPERTIES ENVIRONMENT
      "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/sandbox/${scenario}-home")
  endforeach()
endif()

gloamby_bench(bench_hero
  SOURCES
    bench/game_PlayerBench.cpp
    tests/sandbox/sandbox_Level.cpp
  LIBS gloamby_game)
