# levels: the binary level file reader/writer, the level compiler levelc and
# the levels compiled from levels/*.lvl.

# The reader needs only the file opener, so that levelc and the fuzzer can
# link it without the rest of the game.
add_library(gloamby_levelfile STATIC
  _LevelSpecific/lvl_LevelFile.cpp
)
target_include_directories(gloamby_levelfile PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(gloamby_levelfile PUBLIC gloamby_inputfile)
target_link_libraries(gloamby_game PUBLIC gloamby_levelfile)

add_library(levelc_core STATIC
  tools/levelc/levelc_Grid.cpp
  tools/levelc/levelc_Source.cpp
  tools/levelc/levelc_TileChooser.cpp
  tools/levelc/levelc_Outliner.cpp
  tools/levelc/levelc_Compiler.cpp
  tools/levelc/levelc_Preview.cpp
)
target_include_directories(levelc_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(levelc_core PUBLIC gloamby_levelfile PkgConfig::SDL2)

add_executable(levelc tools/levelc/levelc_main.cpp)
target_link_libraries(levelc PRIVATE levelc_core)

# Compiled levels land in <build>/levels/, with a preview picture beside each.
set(GLOAMBY_LEVEL_DIR ${CMAKE_BINARY_DIR}/levels)
set(GLOAMBY_TEST_LEVEL ${GLOAMBY_LEVEL_DIR}/test.dat)
add_custom_command(
  OUTPUT ${GLOAMBY_TEST_LEVEL} ${GLOAMBY_LEVEL_DIR}/test.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GLOAMBY_LEVEL_DIR}
  COMMAND levelc ${PROJECT_SOURCE_DIR}/levels/test.lvl -o ${GLOAMBY_TEST_LEVEL}
          --preview ${GLOAMBY_LEVEL_DIR}/test.png
  DEPENDS levelc ${PROJECT_SOURCE_DIR}/levels/test.lvl
  COMMENT "levelc levels/test.lvl"
  VERBATIM)
add_custom_target(gloamby_levels ALL DEPENDS ${GLOAMBY_TEST_LEVEL})

gloamby_test(test_levels
  SOURCES
    tests/_LevelSpecific/lvl_LevelFileTest.cpp
    tests/tools/levelc_SourceTest.cpp
    tests/tools/levelc_TileChooserTest.cpp
    tests/tools/levelc_OutlinerTest.cpp
    tests/tools/levelc_CompilerTest.cpp
    tests/tools/levelc_PhysicsWindingTest.cpp
  LIBS levelc_core gloamby_physics)
if(TARGET test_levels)
  add_dependencies(test_levels gloamby_levels)
  target_compile_definitions(test_levels PRIVATE
    GLOAMBY_TEST_LEVEL="${GLOAMBY_TEST_LEVEL}"
    GLOAMBY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LEVELC_PATH="$<TARGET_FILE:levelc>")
  add_dependencies(test_levels levelc)
endif()

gloamby_bench(bench_levels
  SOURCES bench/lvl_LevelFileBench.cpp
  LIBS levelc_core)
