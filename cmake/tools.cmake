# tools: sources are added here as the area arrives.

# Every image the art manifests name exists, every frame lies inside its image,
# names are unique within their kind and the committed scripts are current.
if(GLOAMBY_TESTS)
  add_test(NAME art.check COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/build-art --check)
endif()
add_test(NAME sounds.check COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/build-sounds --check)
