# SPDX-License-Identifier: MIT
# Every test of the Linux build runs with exactly the environment written
# here and in its own call of tessarine_add_test (cmake/exactenvironment.sh),
# whatever the environment of the one who runs CTest holds. Its home and its
# runtime folder lie in the build tree, shared by the tests of one build and
# by nothing else. Under Wine the toolchain file's runner gives the tests
# their environment instead.
set(test_state ${CMAKE_BINARY_DIR}/test-state)
file(MAKE_DIRECTORY ${test_state}/home ${test_state}/runtime)
file(CHMOD ${test_state}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(TESSARINE_TEST_ENVIRONMENT
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/sbin:/usr/sbin:/sbin
  HOME=${test_state}/home
  XDG_RUNTIME_DIR=${test_state}/runtime
  LC_ALL=C.UTF-8
  TZ=UTC
  DBUS_SESSION_BUS_ADDRESS=disabled:
  # A test program that dies shows its threads once (tests/crashreport.cpp), not
  # QtTest's dump as well.
  QTEST_DISABLE_STACK_DUMP=1)
if(TESSARINE_SANITIZE)
  list(APPEND TESSARINE_TEST_ENVIRONMENT
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
    LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp)
endif()

# tessarine_add_test(NAME COMMAND program [argument...] [ENVIRONMENT NAME=VALUE...] [TIMEOUT seconds])
# `program` is a path or $<TARGET_FILE:...>, never a bare target name.
# TIMEOUT bounds a hang; on Linux by default 600 s (docs/testing.md), where the
# test runs under cmake/watchedtest.sh, which past that time shows where the
# test's processes were and ends them, and says why a test failed; CTest's own
# limit lies beyond, for the time that report takes.
function(tessarine_add_test name)
  cmake_parse_arguments(TEST "" "TIMEOUT" "COMMAND;ENVIRONMENT" ${ARGN})
  if(WIN32)
    add_test(NAME ${name} COMMAND ${TEST_COMMAND})
    if(TEST_TIMEOUT)
      set_tests_properties(${name} PROPERTIES TIMEOUT ${TEST_TIMEOUT})
    endif()
    if(TEST_ENVIRONMENT)
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${TEST_ENVIRONMENT}")
    endif()
  else()
    if(NOT TEST_TIMEOUT)
      set(TEST_TIMEOUT 600)
    endif()
    add_test(NAME ${name}
      COMMAND ${PROJECT_SOURCE_DIR}/cmake/exactenvironment.sh ${TESSARINE_TEST_ENVIRONMENT} ${TEST_ENVIRONMENT}
        -- ${PROJECT_SOURCE_DIR}/cmake/watchedtest.sh ${TEST_TIMEOUT} ${TEST_COMMAND})
    math(EXPR backstop "${TEST_TIMEOUT} + 300")
    set_tests_properties(${name} PROPERTIES TIMEOUT ${backstop})
  endif()
endfunction()
