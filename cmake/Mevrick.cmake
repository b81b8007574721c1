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

# One test executable per tests/ folder; all .cpp files of the folder.
function(mevrick_test name)
  cmake_parse_arguments(MT "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${MT_DEPS} test_support GTest::gtest GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
endfunction()
