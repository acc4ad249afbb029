# frontend: the menus and their screens, the HUD, the menu buttons and cursor,
# and the data side (settings, best times, button layout).
target_sources(gloamby_platform PRIVATE
  platform/plt_Files.cpp
)
target_sources(gloamby_game PRIVATE
  _Graphics/gfx_Settings.cpp
  _Graphics/gfx_BestTimes.cpp
  _GameObjects/obj_ButtonLayout.cpp
  _GameObjects/obj_MenuButton.cpp
  _GameObjects/obj_Cursor.cpp
)

gloamby_test(test_frontend
  SOURCES
    tests/platform/plt_FilesTest.cpp
    tests/_Graphics/gfx_SettingsTest.cpp
    tests/_Graphics/gfx_BestTimesTest.cpp
    tests/_GameObjects/obj_ButtonLayoutTest.cpp
  LIBS gloamby_game)

gloamby_test(test_menus
  SOURCES
    tests/_Graphics/gfx_MenusTest.cpp
    tests/_Graphics/gfx_HUDTest.cpp
    tests/frontend/fe_FishTest.cpp
    tests/frontend/fe_SoundTest.cpp
    tests/frontend/fe_ScreensTest.cpp
    tests/frontend/fe_TourTest.cpp
    tests/frontend/fe_DeathTest.cpp
    tests/frontend/fe_TestLevel.cpp
  LIBS gloamby_game)
if(TARGET test_menus)
  target_compile_definitions(test_menus PRIVATE
    GLOAMBY_SCREENS_DIR="${CMAKE_BINARY_DIR}/frontend/screens"
    GLOAMBY_TEST_LEVEL="${GLOAMBY_TEST_LEVEL}")
  add_dependencies(test_menus gloamby_levels)
endif()

if(GLOAMBY_TESTS)
  # The menus and a finished level through the runner, by scripted input.
  add_test(NAME frontend.tour
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:gloamby-sim> -DOUT=${CMAKE_BINARY_DIR}/frontend/tour
            -P ${PROJECT_SOURCE_DIR}/tests/frontend/tour.cmake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(frontend.tour PROPERTIES
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/frontend/tour-home")
endif()

gloamby_bench(bench_frontend
  SOURCES bench/fe_MenusBench.cpp
  LIBS gloamby_game)
