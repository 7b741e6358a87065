# Run by CTest after the tests are discovered: every test of a suite whose name starts
# with "Threaded", or of a suite named below, also carries the label "threads" (ctest -L
# threads, run under ThreadSanitizer by make test-tsan). CTest cannot read
# a test's labels back, so the subsystem label is restated from the binary's name
# (test-platform-<seam> -> platform, test-<subsystem> -> <subsystem>), as
# tests/CMakeLists.txt names the binaries.
# Suites whose every test runs threads of the code under test (each movie has a worker).
set(orv_threaded_suites MovieBench MoviePipeline MovieScreen)
list(JOIN orv_threaded_suites "|" orv_threaded_names)
get_cmake_property(orv_variables VARIABLES)
foreach(orv_list IN LISTS orv_variables)
  if(orv_list MATCHES "^test-(platform-)?([a-z0-9]+)_TESTS$")
    if(CMAKE_MATCH_1)
      set(orv_label platform)
    else()
      set(orv_label ${CMAKE_MATCH_2})
    endif()
    foreach(orv_test IN LISTS ${orv_list})
      if(orv_test MATCHES "^([A-Za-z0-9_]+/)?(Threaded|(${orv_threaded_names})\\.)")
        set_tests_properties(${orv_test} PROPERTIES LABELS "${orv_label};threads")
      endif()
    endforeach()
  endif()
endforeach()
