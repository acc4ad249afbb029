# props: doors, keys, bobbers, the goal chest, bubble vents, the manatee, the
# tutorial's guide bubble and the chase boss.
target_sources(gloamby_game PRIVATE
  _GameObjects/obj_Bobber.cpp
  _GameObjects/obj_ChaseBoss.cpp
  _GameObjects/obj_Door.cpp
  _GameObjects/obj_GoalChest.cpp
  _GameObjects/obj_GuideBubble.cpp
  _GameObjects/obj_Key.cpp
  _GameObjects/obj_Manatee.cpp
  _GameObjects/obj_Vent.cpp
)

gloamby_test(test_props
  SOURCES
    tests/props/props_World.cpp
    tests/props/obj_DoorKeyTest.cpp
    tests/props/obj_GoalChestTest.cpp
    tests/props/obj_VentTest.cpp
    tests/props/obj_ManateeTest.cpp
    tests/props/props_PictureTest.cpp
    tests/props/props_PhysicsTest.cpp
  LIBS gloamby_game)

gloamby_bench(bench_props
  SOURCES bench/bench_props.cpp
  LIBS gloamby_game)
