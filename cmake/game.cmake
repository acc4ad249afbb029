# gloamby_game: all game code above the platform layer and the physics. The
# other area files add their sources to it with target_sources().
add_library(gloamby_game STATIC
  _GameEngine/game_Timer.cpp
  _GameEngine/game_Random.cpp
  _GameEngine/game_FramePacer.cpp
  _GameEngine/game_Window.cpp
  _GameEngine/game_WindowProc.cpp
  _GameEngine/game_Screenshot.cpp
  _GameEngine/game_Main.cpp
  _GameEngine/game_RunKeeper.cpp
  _GameEngine/game_Ghost.cpp
  _GameEngine/game_PlayerProc.cpp
  _Input/inp_Input.cpp
  _Graphics/gfx_Menus.cpp
  _Graphics/gfx_HUD.cpp
  _Graphics/gfx_FrameRateOverlay.cpp
)
target_include_directories(gloamby_game PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(gloamby_game PUBLIC gloamby_platform gloamby_physics PkgConfig::LUA)

gloamby_test(test_engine
  SOURCES
    tests/_GameEngine/game_TimerTest.cpp
    tests/_GameEngine/game_RandomTest.cpp
    tests/_GameEngine/game_FramePacerTest.cpp
    tests/_GameEngine/game_MainLoopTest.cpp
    tests/_GameEngine/game_RunKeeperTest.cpp
    tests/_GameEngine/game_GhostTest.cpp
    tests/_GameEngine/game_WindowProcTest.cpp
    tests/_GameEngine/game_ScreenshotTest.cpp
    tests/_Graphics/gfx_FrameRateOverlayTest.cpp
    tests/_Input/inp_InputTest.cpp
  LIBS gloamby_game)
