# Helpers that turn a source folder into a library, a test binary or a benchmark.
# Sources are globbed, so adding a file needs no change here.

# Precompiled headers: the standard headers most of our files include and, for the tests, GoogleTest.
# Parsing them was half of a library file's compile time and over a third of a test file's. GCC uses a
# precompiled header only under the flags it was made with, so one is made per kind of target (library
# or test) and per set of flags: the display layer's dependents compile with SDL's flags, the layers
# below it without. A target whose flags differ from its group's gets -Winvalid-pch warnings.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them (which shows a file missing an include).
# GCC before 13 loses the standard library's own "#pragma GCC diagnostic" suppressions when its headers
# come precompiled, so an optimised build then shows libstdc++'s false -Warray-bounds and -Wstringop-*
# warnings on inlined std::string code. In an optimised GCC 12 build (the default preset) the libraries go
# without precompiled headers; the test programs, whose compiling is most of that build's time, keep
# theirs and go without those three warnings (their code also runs under AddressSanitizer in the asan
# preset). The unoptimised builds (asan, tsan) use them everywhere, with every warning. Libraries: the
# subsystems above the platform layer.
set(ORV_PCH ON)
set(ORV_TEST_PCH_NO_WARNINGS "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(ORV_PCH OFF)
  set(ORV_TEST_PCH_NO_WARNINGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
endif()
set(ORV_PCH_LIBRARIES orv_framework orv_resources orv_data orv_speech orv_sims orv_exercises)
set(ORV_PCH_HEADERS
  <algorithm> <chrono> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <mutex>
  <string> <vector>)
set(ORV_TEST_PCH_HEADERS <gtest/gtest.h> ${ORV_PCH_HEADERS} <atomic> <filesystem> <fstream> <thread>)

# orv_precompiled_headers(<target> <lib|test> <the target's dependencies>...)
function(orv_precompiled_headers target kind)
  if(kind STREQUAL "test" AND ORV_TEST_PCH_NO_WARNINGS)
    target_compile_options(${target} PRIVATE ${ORV_TEST_PCH_NO_WARNINGS})
  elseif(NOT ORV_PCH)
    return()
  endif()
  orv_static_closure(static_libs ${ARGN})
  if(target STREQUAL "orv_plat_window" OR "orv_plat_window" IN_LIST static_libs)
    set(flags_of orv_plat_window)
  else()
    set(flags_of orv_plat_core)
  endif()
  set(pch orv_pch_${kind}_${flags_of})
  if(NOT TARGET ${pch})
    # The flags <flags_of> hands its dependents, without depending on it (the library itself uses the header).
    add_library(${pch} OBJECT ${PROJECT_SOURCE_DIR}/cmake/Pch.cpp)
    target_compile_options(${pch} PRIVATE $<TARGET_PROPERTY:${flags_of},INTERFACE_COMPILE_OPTIONS>)
    target_compile_definitions(${pch} PRIVATE $<TARGET_PROPERTY:${flags_of},INTERFACE_COMPILE_DEFINITIONS>)
    target_include_directories(${pch} PRIVATE $<TARGET_PROPERTY:${flags_of},INTERFACE_INCLUDE_DIRECTORIES>)
    if(kind STREQUAL "test")
      target_link_libraries(${pch} PRIVATE GTest::gtest)
      target_precompile_headers(${pch} PRIVATE ${ORV_TEST_PCH_HEADERS})
    else()
      target_precompile_headers(${pch} PRIVATE ${ORV_PCH_HEADERS})
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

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
    if(name IN_LIST ORV_PCH_LIBRARIES)
      orv_precompiled_headers(${name} lib ${ARG_DEPS})
    endif()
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
  orv_precompiled_headers(${name} test ${ARG_DEPS})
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
