# world: the level being played (its geometry, loading and unloading) and the
# passive scenery: tiles, textured quads, signs and the tutorial's prop.
target_sources(gloamby_game PRIVATE
  _LevelSpecific/lvl_Level.cpp
  _GameObjects/obj_Tile.cpp
  _GameObjects/obj_TxtredQuad.cpp
  _GameObjects/obj_TxtSign.cpp
  _GameObjects/obj_TutorialProp.cpp
)

gloamby_test(test_world
  SOURCES
    tests/_LevelSpecific/lvl_LevelTest.cpp
    tests/_LevelSpecific/lvl_LevelFixture.cpp
    tests/_GameObjects/obj_TxtredQuadTest.cpp
    tests/_GameObjects/obj_TileTest.cpp
    tests/_GameObjects/obj_TxtSignTest.cpp
    tests/_GameObjects/obj_TutorialPropTest.cpp
  LIBS gloamby_game)
if(TARGET test_world)
  target_compile_definitions(test_world PRIVATE
    GLOAMBY_TEST_LEVEL="${GLOAMBY_TEST_LEVEL}")
  add_dependencies(test_world gloamby_levels)
endif()

gloamby_bench(bench_world
  SOURCES bench/lvl_LevelLoadBench.cpp
  LIBS gloamby_game)

# The runner's way into a level file with the hero in it (--level-file). The
# runner is defined after this file is read, so this joins it at the end.
cmake_language(DEFER CALL target_sources gloamby-sim PRIVATE
  ${PROJECT_SOURCE_DIR}/tests/_LevelSpecific/lvl_LevelSandbox.cpp)

if(GLOAMBY_TESTS)
  add_test(NAME sim.level_file
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:gloamby-sim> -DLEVEL=${GLOAMBY_TEST_LEVEL}
            -DOUT=${CMAKE_BINARY_DIR}/simtest/level_file
            -P ${PROJECT_SOURCE_DIR}/tests/_LevelSpecific/lvl_LevelSim.cmake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(sim.level_file PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/simtest/level_file-home")
endif()
