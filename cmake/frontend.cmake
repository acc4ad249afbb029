# frontend: the data side of the menus (settings, best times, button layout).
target_sources(gloamby_platform PRIVATE
  platform/plt_Files.cpp
)
target_sources(gloamby_game PRIVATE
  _Graphics/gfx_Settings.cpp
  _Graphics/gfx_BestTimes.cpp
  _GameObjects/obj_ButtonLayout.cpp
)

gloamby_test(test_frontend
  SOURCES
    tests/platform/plt_FilesTest.cpp
    tests/_Graphics/gfx_SettingsTest.cpp
    tests/_Graphics/gfx_BestTimesTest.cpp
    tests/_GameObjects/obj_ButtonLayoutTest.cpp
  LIBS gloamby_game)
