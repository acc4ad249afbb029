# content: the level builders' shared steps, the four builders, the tutorial's
# controller, the compiled level files and the replays that play them.
target_sources(gloamby_game PRIVATE
  _LevelSpecific/lvl_LevelBuilder.cpp
  _LevelSpecific/lvl_Level1.cpp
  _LevelSpecific/lvl_Level2.cpp
  _LevelSpecific/lvl_Level3.cpp
  _LevelSpecific/lvl_Tutorial.cpp
  _GameEngine/game_Tutorial.cpp
)

gloamby_test(test_content
  SOURCES
    tests/content/content_BuilderTest.cpp
    tests/content/content_TutorialTest.cpp
    tests/content/content_SceneryTest.cpp
  LIBS gloamby_game)

# The committed level files are checked against what their sources compile
# to here, whichever targets a build has made.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/levels)

# The committed tutorial file is what its source compiles to.
if(GLOAMBY_TESTS)
  add_test(NAME content.tutorial.dat_current
    COMMAND sh -c "\"$1\" levels/tutorial.lvl -o \"$2\" > /dev/null && cmp \"$2\" _Assets/_data/lvl_tutorial.dat"
            sh $<TARGET_FILE:levelc> ${CMAKE_BINARY_DIR}/levels/tutorial.check.dat
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  # The tutorial played from its start to the tutorial-won screen; losing
  # (state 10) or running out of passes fails.
  # The state of the last pass is written too: the won screen has deleted the
  # tutorial's objects by then, and the sanitizers see any read of them.
  add_test(NAME replay.tutorial
    COMMAND gloamby-sim --seed 1 --level 4 --input replays/tutorial.txt
            --frames 60000 --until-state 9 --state ${CMAKE_BINARY_DIR}/replays/tutorial-end.json
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(replay.tutorial PROPERTIES LABELS replay
    ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/replays/tutorial-home")
  # The same replay played by a player who is 1, 2, 4, 5, 20, 60 and 90
  # seconds late (every input line moved later): nothing in the tutorial may
  # wait for nobody, so each must still reach the tutorial-won screen
  # unhurt. About seven runs of the replay (some twenty seconds); three to
  # four times that under the sanitizers, which is too long there.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    add_test(NAME replay.tutorial.late
      COMMAND python3 tools/replay/late.py $<TARGET_FILE:gloamby-sim> 4 replays/tutorial.txt
              --until 9 --late 1,2,4,5,20,60,90 --slack 8000
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    set_tests_properties(replay.tutorial.late PROPERTIES LABELS replay)
  endif()
  # The tolerance tool on the tutorial: one trial of every step, played with
  # a person's inputs, and a whole table back (the rates are not judged: the
  # tutorial is still being tuned to them). About a replay and a half of
  # passes; under the sanitizers only its first two steps.
  if(CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    set(_tolerance_steps --steps 1-2)
  else()
    set(_tolerance_steps)
  endif()
  add_test(NAME replay.tolerance.tutorial
    COMMAND python3 tests/tools/replay/tolerance_run.py $<TARGET_FILE:gloamby-sim> --trials 1
            ${_tolerance_steps}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  # The person's inputs: ranges, the aim's spread, where a step's replay is cut.
  add_test(NAME replay.tolerance.model
    COMMAND python3 -m unittest discover -s tests/tools/replay -p "test_*.py"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(replay.tolerance.tutorial replay.tolerance.model PROPERTIES LABELS "replay;tolerance")
endif()

# The runner's whole-level picture for reviewing a level.
target_sources(gloamby_sim PRIVATE sim/sim_Overview.cpp)

# Levels 1 and 2: what each builder places, and their compiled files kept in
# step with their sources.
gloamby_test(test_content_levels12
  SOURCES
    tests/content/content_Level1Test.cpp
    tests/content/content_Level2Test.cpp
  LIBS gloamby_game)
foreach(lvl IN ITEMS "level1;lvl1_Level1" "level2;lvl2_Level2")
  list(GET lvl 0 src)
  list(GET lvl 1 dat)
  add_test(NAME content.${src}.dat_current
    COMMAND sh -c "\"$1\" levels/${src}.lvl -o \"$2\" > /dev/null && cmp \"$2\" _Assets/_data/${dat}.dat"
            sh $<TARGET_FILE:levelc> ${CMAKE_BINARY_DIR}/levels/${src}.check.dat
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endforeach()
# Each level's ways for a hero who holds the pointer where he means to go
# (level 2's test also checks the runner reports the ferry it waits for).
foreach(n IN ITEMS 1 2 3)
  add_test(NAME content.level${n}.ways
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:gloamby-sim> -DOUT=${CMAKE_BINARY_DIR}/contenttest/level${n}
            -P ${PROJECT_SOURCE_DIR}/tests/content/level${n}_ways.cmake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(content.level${n}.ways PROPERTIES
    ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/contenttest/level${n}-home")
endforeach()
# Replays of levels 1 and 2: honest input from the level's start to its chest.
foreach(n IN ITEMS 1 2)
  add_test(NAME replay.level${n}
    COMMAND gloamby-sim --seed 1 --level ${n} --input replays/level${n}.txt
            --frames 60000 --until-state 11,14
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(replay.level${n} PROPERTIES LABELS replay
    ENVIRONMENT "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/replays/level${n}-home")
endforeach()

# Level 3, the shipwreck: what its builder places, its compiled file kept in
# step with its source, and a replay from its start to its chest.
gloamby_test(test_content_level3
  SOURCES tests/content/content_Level3Test.cpp
  LIBS gloamby_game)
add_test(NAME content.level3.dat_current
  COMMAND sh -c "\"$1\" levels/level3.lvl -o \"$2\" > /dev/null && cmp \"$2\" _Assets/_data/lvl3_Level3.dat"
          sh $<TARGET_FILE:levelc> ${CMAKE_BINARY_DIR}/levels/level3.check.dat
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
add_test(NAME replay.level3
  COMMAND gloamby-sim --seed 1 --level 3 --input replays/level3.txt
          --frames 60000 --until-state 11,14
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(replay.level3 PROPERTIES LABELS replay)
