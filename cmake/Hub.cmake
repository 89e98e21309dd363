# Shared build helpers: warnings for our own targets, test and benchmark registration.
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
if(HUB_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

set(HUB_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(HUB_WERROR)
  list(APPEND HUB_WARNINGS -Werror)
endif()

# hub_warnings(target): our warning set on one target.
function(hub_warnings target)
  target_compile_options(${target} PRIVATE ${HUB_WARNINGS})
endfunction()

# hub_library(name SOURCES ... [DEPS ...]): a static library of our code whose includes start at the repo root.
function(hub_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  hub_warnings(${name})
endfunction()

# hub_test(name SOURCES ... [DEPS ...]): a GoogleTest executable registered with CTest.
function(hub_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  hub_warnings(${name})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HUB_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# hub_benchmark(name SOURCES ... [DEPS ...]): a Google Benchmark executable, built but never run by the tests.
function(hub_benchmark name)
  if(NOT HUB_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark Threads::Threads)
  hub_warnings(${name})
endfunction()
