# _Physics/: depends on nothing but the standard library.
add_library(gloamby_physics STATIC
  _Physics/phy_Hooks.cpp
  _Physics/phy_Math.cpp
  _Physics/phy_Vector2D.cpp
  _Physics/phy_ControlPoint.cpp
  _Physics/phy_Spring.cpp
  _Physics/phy_Line.cpp
  _Physics/phy_Object.cpp
  _Physics/phy_Physics.cpp
)
target_include_directories(gloamby_physics PUBLIC ${PROJECT_SOURCE_DIR})
