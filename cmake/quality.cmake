# quality: fuzz targets for every file the game reads, their corpus checks,
# the start-up matrix, and the script budget test.
#
# A fuzz target is a file tests/fuzz/fuzz_<Name>.cpp with a seed corpus in
# tests/fuzz/corpus/<Name>/. With GLOAMBY_FUZZ (a separate clang build, see
# `make fuzz`) each becomes a libFuzzer program fuzz_<Name>. In the normal
# build each also becomes corpus_<Name>, which runs every seed once; and when
# clang and its fuzzing runtime are present the normal build makes the clang
# build of the targets too and runs each for a short fixed number of runs.
set(GLOAMBY_FUZZ_TARGETS LevelFile ButtonLayout Settings BestTimes SimScript LuaScript RunFile)
option(GLOAMBY_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(GLOAMBY_FUZZ_CHECK "Run the fuzz targets briefly in the tests when clang can build them" ON)
set(GLOAMBY_FUZZ_RUNS 3000 CACHE STRING "Runs of each fuzz target in the test suite")
# Script runs cost a Lua state each and may spend their whole budget.
set(GLOAMBY_FUZZ_RUNS_LuaScript 300)

if(GLOAMBY_FUZZ)
  # Only the readers and what they need, instrumented: a build of seconds.
  set(_fuzz_flags -fsanitize=address,undefined -fno-sanitize-recover=all
                  -fno-omit-frame-pointer -O1 -g)
  add_library(gloamby_fuzz_readers STATIC
    _LevelSpecific/lvl_LevelFile.cpp
    _GameObjects/obj_ButtonLayout.cpp
    _Graphics/gfx_Settings.cpp
    _Graphics/gfx_BestTimes.cpp
    _Graphics/gfx_LuaScript.cpp
    sim/sim_Script.cpp
    platform/plt_RunFile.cpp
    platform/plt_Files.cpp
    platform/plt_InputFile.cpp
    platform/plt_Paths.cpp
  )
  target_include_directories(gloamby_fuzz_readers PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(gloamby_fuzz_readers PRIVATE ${_fuzz_flags} -fsanitize=fuzzer-no-link)
  target_link_libraries(gloamby_fuzz_readers PUBLIC PkgConfig::SDL2 PkgConfig::LUA)
  add_custom_target(fuzz_all)
  foreach(t ${GLOAMBY_FUZZ_TARGETS})
    add_executable(fuzz_${t} tests/fuzz/fuzz_${t}.cpp)
    target_compile_options(fuzz_${t} PRIVATE ${_fuzz_flags} -fsanitize=fuzzer)
    target_link_options(fuzz_${t} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_${t} PRIVATE gloamby_fuzz_readers)
    add_dependencies(fuzz_all fuzz_${t})
  endforeach()
  return()
endif()

if(NOT GLOAMBY_TESTS)
  return()
endif()

# Every seed of every target, once, with this build's compiler (and its
# sanitizers, in the sanitizer build).
foreach(t ${GLOAMBY_FUZZ_TARGETS})
  add_executable(corpus_${t} tests/fuzz/fuzz_${t}.cpp tests/fuzz/fuzz_CorpusMain.cpp)
  target_include_directories(corpus_${t} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(corpus_${t} PRIVATE gloamby_sim)
  add_test(NAME fuzz.corpus.${t}
    COMMAND corpus_${t} ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${t}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endforeach()

# The clang build of the fuzz targets, made beside this build.
set(_fuzz_ready FALSE)
if(GLOAMBY_FUZZ_CHECK)
  find_program(GLOAMBY_CLANGXX NAMES clang++ clang++-14)
  if(GLOAMBY_CLANGXX)
    set(_probe ${CMAKE_BINARY_DIR}/fuzz-probe.cpp)
    file(WRITE ${_probe}
      "#include <cstddef>\n#include <cstdint>\n"
      "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n")
    execute_process(
      COMMAND ${GLOAMBY_CLANGXX} -fsanitize=fuzzer,address,undefined ${_probe}
              -o ${CMAKE_BINARY_DIR}/fuzz-probe
      RESULT_VARIABLE _probe_rc OUTPUT_QUIET ERROR_QUIET)
    if(_probe_rc EQUAL 0)
      set(_fuzz_ready TRUE)
    endif()
  endif()
  if(NOT _fuzz_ready)
    message(STATUS "fuzz targets: clang with libFuzzer not found; their runs are left out")
  endif()
endif()

if(_fuzz_ready)
  include(ExternalProject)
  set(_fuzz_dir ${CMAKE_BINARY_DIR}/fuzz)
  ExternalProject_Add(gloamby_fuzzers
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${_fuzz_dir}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${GLOAMBY_CLANGXX} -DCMAKE_BUILD_TYPE=Debug
               -DGLOAMBY_FUZZ=ON -DGLOAMBY_TESTS=OFF -DGLOAMBY_BENCH=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${_fuzz_dir} --target fuzz_all
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
  foreach(t ${GLOAMBY_FUZZ_TARGETS})
    # New inputs go to a scratch directory; the committed corpus is only read.
    set(_scratch ${CMAKE_BINARY_DIR}/fuzz-scratch/${t})
    set(_runs ${GLOAMBY_FUZZ_RUNS})
    if(DEFINED GLOAMBY_FUZZ_RUNS_${t})
      set(_runs ${GLOAMBY_FUZZ_RUNS_${t}})
    endif()
    add_test(NAME fuzz.run.${t}
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
              ${CMAKE_COMMAND} -DFUZZER=${_fuzz_dir}/fuzz_${t} -DSCRATCH=${_scratch}
              -DCORPUS=${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${t} -DRUNS=${_runs}
              -P ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_run.cmake
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endforeach()
endif()

gloamby_test(test_quality
  SOURCES tests/_Graphics/gfx_LuaScriptBudgetTest.cpp
  LIBS gloamby_game)

# Start-up with one thing missing or broken in a copy of the runtime tree.
set(_startup_cases intact missing_image missing_sounds missing_font missing_buttons
                   broken_buttons missing_texture broken_texture_script unwritable_user_data
                   missing_level)
foreach(reader level layout settings script image sound font)
  foreach(hostile fifo zero huge)
    list(APPEND _startup_cases ${reader}_${hostile})
  endforeach()
endforeach()
foreach(case ${_startup_cases})
  add_test(NAME startup.${case}
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:gloamby-sim> -DROOT=${PROJECT_SOURCE_DIR}
            -DWORK=${CMAKE_BINARY_DIR}/startup -DCASE=${case}
            -P ${PROJECT_SOURCE_DIR}/tests/startup/startup.cmake)
endforeach()
