# graphics: the render device, the renderer, its camera and texture registry,
# the Lua binding, and the object base classes with their animations.
target_sources(gloamby_platform PRIVATE
  platform/plt_RecordingRenderDevice.cpp
)
target_sources(gloamby_game PRIVATE
  _Graphics/gfx_Camera.cpp
  _Graphics/gfx_Graphics.cpp
  _Graphics/gfx_LuaScript.cpp
  _Graphics/gfx_Matrix.cpp
  _GameObjects/obj_AnimControl.cpp
  _GameObjects/obj_Entity.cpp
  _GameObjects/obj_Object.cpp
)

gloamby_test(test_graphics
  SOURCES
    tests/_Graphics/gfx_CameraTest.cpp
    tests/_Graphics/gfx_GraphicsTest.cpp
    tests/_Graphics/gfx_DrawEconomyTest.cpp
    tests/_Graphics/gfx_LuaScriptTest.cpp
    tests/_Graphics/gfx_RenderAllocTest.cpp
    tests/support/support_AllocationCounter.cpp
    tests/_Graphics/gfx_RenderPixelsTest.cpp
    tests/_Graphics/gfx_TestEnvironment.cpp
    tests/_GameObjects/obj_AnimControlTest.cpp
    tests/_GameObjects/obj_ObjectTest.cpp
  LIBS gloamby_game)

gloamby_bench(bench_graphics
  SOURCES bench/bench_graphics.cpp tests/support/support_AllocationCounter.cpp
  LIBS gloamby_game)
