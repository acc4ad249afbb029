# gloamby_game: all game code above the platform layer and the physics. The
# other area files add their sources to it with target_sources().
add_library(gloamby_game STATIC
  _GameEngine/game_Timer.cpp
)
target_include_directories(gloamby_game PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(gloamby_game PUBLIC gloamby_platform gloamby_physics PkgConfig::LUA)

gloamby_test(test_engine
  SOURCES
    tests/_GameEngine/game_TimerTest.cpp
  LIBS gloamby_game)
