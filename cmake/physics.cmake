# _Physics/: depends on nothing but the standard library.
add_library(gloamby_physics STATIC
  _Physics/phy_Hooks.cpp
  _Physics/phy_Math.cpp
  _Physics/phy_Vector2D.cpp
  _Physics/phy_ControlPoint.cpp
  _Physics/phy_Spring.cpp
  _Physics/phy_Line.cpp
  _Physics/phy_BroadPhase.cpp
  _Physics/phy_Object.cpp
  _Physics/phy_Physics.cpp
  _Physics/phy_Arm.cpp
  _Physics/phy_StarFish.cpp
)
target_include_directories(gloamby_physics PUBLIC ${PROJECT_SOURCE_DIR})

# Scenes shared by the tests and the benchmarks.
set(GLOAMBY_PHYSICS_SCENES tests/_Physics/phy_Scenes.cpp)

gloamby_test(test_physics
  SOURCES
    ${GLOAMBY_PHYSICS_SCENES}
    tests/_Physics/phy_MathTest.cpp
    tests/_Physics/phy_ControlPointTest.cpp
    tests/_Physics/phy_SpringTest.cpp
    tests/_Physics/phy_LineTest.cpp
    tests/_Physics/phy_BroadPhaseTest.cpp
    tests/_Physics/phy_PhysicsTest.cpp
    tests/_Physics/phy_DeterminismTest.cpp
    tests/_Physics/phy_StarFishTest.cpp
    tests/_Physics/phy_ArmTest.cpp
  LIBS gloamby_physics)

gloamby_bench(bench_physics
  SOURCES
    ${GLOAMBY_PHYSICS_SCENES}
    bench/phy_PhysicsBench.cpp
  LIBS gloamby_physics)
