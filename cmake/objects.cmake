# objects: the object factory, particle effects, screen texts and their fonts.
target_sources(gloamby_platform PRIVATE
  platform/plt_Font.cpp
)
target_sources(gloamby_game PRIVATE
  _GameEngine/game_ObjectFactory.cpp
  _Graphics/gfx_ParticleEffect.cpp
  _Graphics/gfx_Text.cpp
  _Graphics/gfx_TextEngine.cpp
)

gloamby_test(test_objects
  SOURCES
    tests/_GameEngine/game_ObjectFactoryTest.cpp
    tests/_Graphics/gfx_ParticleEffectTest.cpp
    tests/_Graphics/gfx_TextTest.cpp
    tests/_Graphics/gfx_TestEnvironment.cpp
  LIBS gloamby_game)

gloamby_bench(bench_factory
  SOURCES bench/bench_factory.cpp
  LIBS gloamby_game)
