# _Physics/: depends on nothing but the standard library.
add_library(gloamby_physics STATIC
  _Physics/phy_Hooks.cpp
)
target_include_directories(gloamby_physics PUBLIC ${PROJECT_SOURCE_DIR})
