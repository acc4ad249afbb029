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
# The scan runs its regular expressions over the whole source tree in every
# test of the program; unoptimised and instrumented they take seconds each,
# so the scan itself keeps the build's optimisation.
set_source_files_properties(tests/references/ref_SourceScan.cpp
  PROPERTIES COMPILE_OPTIONS "$<$<CONFIG:Sanitize>:-O1>;$<$<CONFIG:RelWithDebInfo>:-O2>")
