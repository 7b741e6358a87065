# Run by CTest after the tests are discovered. The program's smoke tests lay out the sample course in
# the build folder's runtime/ (tools/build-course.sh rewrites its libraries and data files) and run the
# program on it: they take the lock "runtime-course", so that one's course build never replaces the files
# another's program is reading (a half-copied global.trl failed a run).
foreach(orv_test IN LISTS test-app_TESTS)
  if(orv_test MATCHES "^SmokeTest\\.")
    set_tests_properties(${orv_test} PROPERTIES RESOURCE_LOCK runtime-course)
  endif()
endforeach()
# The screen tests need no lock: they copy the runtime's files into their own homes under the build
# folder's course.lock, which the smoke tests' course builds also hold (tests/screens/AppScreenFixture.h).
