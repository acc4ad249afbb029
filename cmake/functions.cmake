# gloamby_test(NAME SOURCES... [LIBS lib...]) builds one GoogleTest program and
# registers every test in it with CTest.
if(GLOAMBY_TESTS)
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_library(gloamby_test_main OBJECT ${PROJECT_SOURCE_DIR}/tests/support/test_Main.cpp)
  target_link_libraries(gloamby_test_main PUBLIC GTest::gtest)
  # The test programs' own code is checked, not timed, and is three quarters
  # of what the suite compiles: it is built with less optimisation and line
  # tables only, while the game's libraries they test keep the build's flags.
  # (Later flags win: these come after the build type's.) In the sanitizer
  # build, instrumenting optimised test code doubles its compile time.
  set(_gloamby_test_flags "$<$<CONFIG:RelWithDebInfo>:-O1;-g1>" "$<$<CONFIG:Sanitize>:-O0>")
  target_compile_options(gloamby_test_main PRIVATE ${_gloamby_test_flags})
endif()
if(GLOAMBY_BENCH)
  find_package(benchmark REQUIRED)
endif()

# While several areas are worked on at once, a program whose sources are not all
# written yet can be left out of a developer's build. Off in CI and `make`.
option(GLOAMBY_SKIP_UNWRITTEN "Leave out test and bench programs with missing sources" OFF)
function(_gloamby_sources_missing out)
  set(missing FALSE)
  if(GLOAMBY_SKIP_UNWRITTEN)
    foreach(src ${ARGN})
      if(NOT IS_ABSOLUTE ${src})
        set(src ${PROJECT_SOURCE_DIR}/${src})
      endif()
      if(NOT EXISTS ${src})
        message(WARNING "leaving a program out: ${src} is not written yet")
        set(missing TRUE)
      endif()
    endforeach()
  endif()
  set(${out} ${missing} PARENT_SCOPE)
endfunction()

# One program of the suite or the benchmarks: its sources, the libraries it
# uses and the harness's own library. False in `made` when it was left out.
function(_gloamby_program name harness made)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  _gloamby_sources_missing(missing ${ARG_SOURCES})
  if(missing)
    set(${made} FALSE PARENT_SCOPE)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} ${harness})
  set(${made} TRUE PARENT_SCOPE)
endfunction()

function(gloamby_test name)
  if(NOT GLOAMBY_TESTS)
    return()
  endif()
  _gloamby_program(${name} "gloamby_test_main;GTest::gtest" made ${ARGN})
  if(made)
    target_compile_options(${name} PRIVATE ${_gloamby_test_flags})
    # The test programs' own entry sets the dummy drivers and a private data
    # directory (tests/support/test_Main.cpp).
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()

function(gloamby_bench name)
  if(NOT GLOAMBY_BENCH)
    return()
  endif()
  _gloamby_program(${name} "benchmark::benchmark;benchmark::benchmark_main" made ${ARGN})
endfunction()
