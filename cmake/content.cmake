# content: the level builders' shared steps, the four builders, the tutorial's
# controller, the compiled level files and the replays that play them.
target_sources(gloamby_game PRIVATE
  _LevelSpecific/lvl_LevelBuilder.cpp
  _LevelSpecific/lvl_Level1.cpp
  _LevelSpecific/lvl_Level2.cpp
  _LevelSpecific/lvl_Level3.cpp
  _LevelSpecific/lvl_Tutorial.cpp
)

gloamby_test(test_content
  SOURCES
    tests/content/content_BuilderTest.cpp
  LIBS gloamby_game)

# The runner's whole-level picture for reviewing a level.
target_sources(gloamby_sim PRIVATE sim/sim_Overview.cpp)
