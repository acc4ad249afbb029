# tools: sources are added here as the area arrives.

# Every image the art manifests name exists, every frame lies inside its image,
# names are unique within their kind and the committed scripts are current.
if(GLOAMBY_TESTS)
  add_test(NAME art.check COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/build-art --check)
  add_test(NAME art.tools
           COMMAND python3 -m unittest discover -s ${PROJECT_SOURCE_DIR}/tests/tools/art -p "test_*.py")
  # The shipped sound effects are what the sound builder makes, within level and length.
  add_test(NAME sounds.check COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/build-sounds --check)
  # The button layout covers every screen without overlaps.
  add_test(NAME buttons.check COMMAND python3 ${PROJECT_SOURCE_DIR}/art/frontend/check-buttons)
endif()

# The generated texture and animation scripts, run through Lua as the game runs them.
gloamby_test(test_animation_scripts
  SOURCES tests/_GameObjects/obj_LoadAnimationsTest.cpp
  LIBS PkgConfig::LUA)
