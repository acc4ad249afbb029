# references: every image, animation, tile, button look, effect and font the
# code names, resolved through the game's own loaders.
gloamby_test(test_references
  SOURCES
    tests/references/ref_SourceScan.cpp
    tests/references/ref_ArtReferencesTest.cpp
    tests/references/ref_FrontEndReferencesTest.cpp
    tests/references/ref_SourceScanTest.cpp
    tests/_Graphics/gfx_TestEnvironment.cpp
  LIBS gloamby_game)
