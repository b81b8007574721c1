# One static library per folder: every .cpp/.h of the folder, the folder itself on the include path
# of the library's users as "<folder>/<File>.h" relative to the source root. PUBLIC (or DEPS) names
# what the folder's headers include, PRIVATE what only its sources do; EXCLUDE leaves files out.
function(mevrick_library name)
  cmake_parse_arguments(ML "" "" "DEPS;PUBLIC;PRIVATE;EXCLUDE" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_x ${ML_EXCLUDE})
    list(REMOVE_ITEM _src ${CMAKE_CURRENT_SOURCE_DIR}/${_x})
  endforeach()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ML_DEPS} ${ML_PUBLIC} PRIVATE ${ML_PRIVATE})
endfunction()

# One test executable per tests/ folder, named after the folder ("tests/suite/plot" builds
# test_suite_plot), with all .cpp files of the folder; one ctest entry per GoogleTest test suite
# (<target>.<Suite>), listed from the executable after each build.
function(mevrick_test name)
  cmake_parse_arguments(MT "" "" "DEPS" ${ARGN})
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _rel "${_rel}")
  if(NOT name STREQUAL "test_${_rel}")
    message(FATAL_ERROR "The tests of tests/${_rel} are the target test_${_rel}, not ${name}")
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${MT_DEPS} test_support GTest::gtest GTest::gmock)
  set(_suites ${CMAKE_CURRENT_BINARY_DIR}/${name}_suites.cmake)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DTEST_NAME=${name} -DTEST_EXE=$<TARGET_FILE:${name}> -DTEST_FILE=${_suites}
            "-DTEST_ENV=QT_QPA_PLATFORM=offscreen" -DTEST_TIMEOUT=600 -P ${PROJECT_SOURCE_DIR}/cmake/GTestSuites.cmake
    BYPRODUCTS ${_suites}
    VERBATIM)
  # Before the first build there is nothing to list: ctest says so instead of running nothing.
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake)
  file(WRITE ${_include}
    "if(EXISTS [=[${_suites}]=])\n  include([=[${_suites}]=])\nelse()\n  add_test([=[${name}_NOT_BUILT]=] [=[${name}_NOT_BUILT]=])\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()
