# tools: sources are added here as the area arrives.
add_test(NAME sounds.check COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/build-sounds --check)
