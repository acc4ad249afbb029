# creatures: the steering points and paths creatures swing around, the two
# swimming enemies and the hazards that stay where they are placed.
target_sources(gloamby_game PRIVATE
  _GameObjects/obj_OrbitPnt.cpp
  _GameObjects/obj_Path.cpp
)

gloamby_test(test_creatures
  SOURCES
    tests/creatures/cr_HazardEnvironment.cpp
    tests/creatures/obj_PathTest.cpp
  LIBS gloamby_game)
