# creatures: the steering points and paths creatures swing around, the two
# swimming enemies and the hazards that stay where they are placed.
target_sources(gloamby_game PRIVATE
  _GameObjects/obj_OrbitPnt.cpp
  _GameObjects/obj_Path.cpp
  _GameObjects/obj_Shark.cpp
  _GameObjects/obj_Eel.cpp
  _GameObjects/obj_Blowfish.cpp
  _GameObjects/obj_Jellyfish.cpp
  _GameObjects/obj_Mine.cpp
  _GameObjects/obj_Block.cpp
)

gloamby_test(test_creatures
  SOURCES
    tests/creatures/cr_HazardEnvironment.cpp
    tests/creatures/obj_PathTest.cpp
    tests/creatures/cr_HazardWorld.cpp
    tests/creatures/obj_SharkTest.cpp
    tests/creatures/obj_HazardTest.cpp
  LIBS gloamby_game)

# A picture of the hero among the creatures, for looking at by eye.
if(GLOAMBY_TESTS)
  add_executable(cr_hazard_showcase tests/creatures/cr_HazardShowcase.cpp)
  target_include_directories(cr_hazard_showcase PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(cr_hazard_showcase PRIVATE gloamby_game)
endif()
