# Writes a CTest file with one test per GoogleTest test suite of an executable, so that ctest -j
# spreads a folder's suites over the jobs. Run after each build of the executable:
#   cmake -DTEST_NAME=... -DTEST_EXE=... -DTEST_FILE=... -DTEST_ENV=... -DTEST_TIMEOUT=... -P GTestSuites.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${TEST_EXE}" --gtest_list_tests
  OUTPUT_VARIABLE _listing
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXE} --gtest_list_tests failed (${_result}):\n${_listing}")
endif()
string(REPLACE "\n" ";" _lines "${_listing}")
set(_content "")
foreach(_line IN LISTS _lines)
  # A suite line starts at the margin and ends with a dot (a typed suite adds "  # TypeParam = ...").
  if(_line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(_suite "${CMAKE_MATCH_1}")
    string(APPEND _content
      "add_test([=[${TEST_NAME}.${_suite}]=] [=[${TEST_EXE}]=] [=[--gtest_filter=${_suite}.*]=])\n"
      "set_tests_properties([=[${TEST_NAME}.${_suite}]=] PROPERTIES ENVIRONMENT [=[${TEST_ENV}]=] TIMEOUT ${TEST_TIMEOUT} LABELS [=[${TEST_NAME}]=])\n")
  endif()
endforeach()
file(WRITE "${TEST_FILE}" "${_content}")
