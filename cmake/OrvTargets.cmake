# Helpers that turn a source folder into a library, a test binary or a benchmark.
# Sources are globbed, so adding a file needs no change here.

# orv_library(<name> DIR <folder> [DEPS <targets>...] [PACKAGES <imported targets>...])
# Builds every .cpp below <folder> (recursively) into a static library.
# A folder without sources yet gives an interface library, so dependents link either way.
function(orv_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# The static libraries among <libs> and everything they depend on (cycles allowed).
function(orv_static_closure out)
  set(result "")
  set(pending ${ARGN})
  set(visited "")
  while(pending)
    list(POP_FRONT pending lib)
    if(NOT TARGET ${lib} OR lib IN_LIST visited)
      continue()
    endif()
    list(APPEND visited ${lib})
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND result ${lib})
    endif()
    get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
    if(deps)
      list(APPEND pending ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links our libraries, each of our static libraries whole, so that classes which register
# themselves by name (runtime classes created from archives) are never dropped.
function(orv_link_whole target)
  orv_static_closure(static_libs ${ARGN})
  set(files "")
  foreach(lib ${static_libs})
    list(APPEND files $<TARGET_FILE:${lib}>)
  endforeach()
  if(files)
    target_link_libraries(${target} PRIVATE -Wl,--whole-archive ${files} -Wl,--no-whole-archive)
  endif()
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# The headers nearly every test file includes, precompiled: parsing GoogleTest and the standard
# library was over a third of a test file's compile time. Test programs that use the display layer
# share one precompiled header (orv_test_pch); the others, built without its flags, get their own.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without it, which shows a file missing an include.
set(ORV_TEST_PCH_HEADERS
  <gtest/gtest.h> <algorithm> <atomic> <chrono> <cstdint> <cstdlib> <cstring> <filesystem>
  <fstream> <functional> <map> <memory> <mutex> <string> <thread> <vector>)

function(orv_test_pch name deps)
  orv_static_closure(static_libs ${deps})
  if(orv_plat_window IN_LIST static_libs)
    if(NOT TARGET orv_test_pch)
      add_library(orv_test_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/TestPch.cpp)
      target_link_libraries(orv_test_pch PRIVATE orv_plat_window GTest::gtest)
      target_precompile_headers(orv_test_pch PRIVATE ${ORV_TEST_PCH_HEADERS})
    endif()
    target_precompile_headers(${name} REUSE_FROM orv_test_pch)
  else()
    target_precompile_headers(${name} PRIVATE ${ORV_TEST_PCH_HEADERS})
  endif()
endfunction()

# orv_test(<name> DIR <folder> LABEL <label> DEPS <targets>...)
# One GoogleTest binary from every .cpp below <folder>, registered with CTest under <label>.
function(orv_test name)
  cmake_parse_arguments(ARG "" "DIR;LABEL" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  orv_link_whole(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  orv_test_pch(${name} "${ARG_DEPS}")
  target_compile_definitions(${name} PRIVATE
    ORV_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ORV_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    ORV_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT ORV_DISPLAY=headless)
endfunction()

# orv_bench(<name> SOURCES <files>... DEPS <targets>...)
function(orv_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  orv_link_whole(${name} ${ARG_DEPS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()
