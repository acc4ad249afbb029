# The one way the game opens a file to read it: no SDL, so the level reader,
# its tools and the fuzzers link it alone.
add_library(gloamby_inputfile STATIC platform/plt_InputFile.cpp)
target_include_directories(gloamby_inputfile PUBLIC ${PROJECT_SOURCE_DIR})

# platform/: the only code that includes SDL.
add_library(gloamby_platform STATIC
  platform/plt_Clock.cpp
  platform/plt_Services.cpp
  platform/plt_Keys.cpp
  platform/plt_SdlVideo.cpp
  platform/plt_DisplaySettings.cpp
  platform/plt_ScriptedInput.cpp
  platform/plt_RenderDevice.cpp
  platform/plt_CoverMap.cpp
  platform/plt_Paths.cpp
  platform/plt_Dialog.cpp
  platform/plt_System.cpp
  platform/plt_Version.cpp
  platform/plt_SdlFile.cpp
  platform/plt_RunFile.cpp
  platform/plt_RunRecorder.cpp
  platform/plt_RunPlayer.cpp
)
target_include_directories(gloamby_platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(gloamby_platform PUBLIC PkgConfig::SDL2 gloamby_inputfile)
# Only this file sees the numbers, so changing them rebuilds one source.
set_source_files_properties(platform/plt_Version.cpp PROPERTIES COMPILE_DEFINITIONS
  "GLOAMBY_VERSION=\"${PROJECT_VERSION}\";GLOAMBY_APP_ID=\"${GLOAMBY_APP_ID}\"")
if(GLOAMBY_FULLSCREEN)
  target_compile_definitions(gloamby_platform PUBLIC GLOAMBY_FULLSCREEN=1)
endif()

gloamby_test(test_platform
  SOURCES
    tests/platform/plt_ClockTest.cpp
    tests/platform/plt_KeysTest.cpp
    tests/platform/plt_PathsTest.cpp
    tests/platform/plt_VersionTest.cpp
    tests/platform/plt_DisplaySettingsTest.cpp
    tests/platform/plt_SdlVideoTest.cpp
    tests/platform/plt_InputFileTest.cpp
    tests/platform/plt_RunFileTest.cpp
    tests/platform/plt_RunRecorderTest.cpp
    tests/platform/plt_RenderDeviceLoadTest.cpp
    tests/platform/plt_CoverMapTest.cpp
  LIBS gloamby_platform)

# Recording and playing back runs, pass by pass.
gloamby_bench(bench_runs
  SOURCES bench/plt_RunFileBench.cpp
  LIBS gloamby_platform)
