# Shared build helpers: warnings for our own targets, test and benchmark registration.
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)
if(HUB_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()

set(HUB_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wno-missing-field-initializers)
# GCC 12 at -O2 and above reports bogus -Wrestrict on std::string concatenation and bogus
# -Wmaybe-uninitialized inside std::variant and std::optional moves; the latter stays a warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND HUB_WARNINGS -Wno-restrict -Wno-error=maybe-uninitialized)
endif()
if(HUB_WERROR)
  list(APPEND HUB_WARNINGS -Werror)
endif()

# hub_warnings(target): our warning set on one target.
function(hub_warnings target)
  target_compile_options(${target} PRIVATE ${HUB_WARNINGS})
endfunction()

# hub_existing_sources(out target sources...): the sources that exist. Several people edit the tree
# at once, so a file named before it is written warns and is left out instead of breaking
# configure for everyone; HUB_STRICT_SOURCES=ON makes it an error again.
option(HUB_STRICT_SOURCES "Fail configure when a target names a missing source file" OFF)
function(hub_existing_sources out target)
  set(found "")
  foreach(source IN LISTS ARGN)
    if(IS_ABSOLUTE "${source}")
      set(full "${source}")
    else()
      set(full "${CMAKE_CURRENT_SOURCE_DIR}/${source}")
    endif()
    if(EXISTS "${full}")
      list(APPEND found "${source}")
    elseif(HUB_STRICT_SOURCES)
      message(FATAL_ERROR "${target}: source file ${source} does not exist")
    else()
      message(WARNING "${target}: source file ${source} does not exist; left out")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# hub_library(name SOURCES ... [DEPS ...]): a static library of our code whose includes start at the repo root.
function(hub_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  hub_existing_sources(sources ${name} ${ARG_SOURCES})
  if(NOT sources)
    message(WARNING "${name}: no source file exists yet; target skipped")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  hub_warnings(${name})
endfunction()

# hub_test(name SOURCES ... [DEPS ...]): a GoogleTest executable registered with CTest.
function(hub_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  hub_existing_sources(sources ${name} ${ARG_SOURCES})
  if(NOT sources)
    message(WARNING "${name}: no source file exists yet; target skipped")
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  hub_warnings(${name})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "HUB_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    # Keeps every test away from the user's own data folder.
    ENVIRONMENT_MODIFICATION "XDG_DATA_HOME=set:${PROJECT_BINARY_DIR}/test-data")
endfunction()

# hub_benchmark(name SOURCES ... [DEPS ...]): a Google Benchmark executable, built but never run by the tests.
function(hub_benchmark name)
  if(NOT HUB_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  hub_existing_sources(sources ${name} ${ARG_SOURCES})
  if(NOT sources)
    message(WARNING "${name}: no source file exists yet; target skipped")
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark Threads::Threads)
  hub_warnings(${name})
endfunction()
