# suite_add_test(<name> SOURCES <files...> [LIBS <targets...>] [XVFB])
# Builds one Qt Test program and registers it with CTest. Widget tests run offscreen; web-view
# tests (XVFB) run under a virtual display.
function(suite_add_test name)
  cmake_parse_arguments(T "XVFB" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test suite_testsupport ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_BIN_DIR})
  if(T_XVFB)
    add_test(NAME ${name} COMMAND xvfb-run -a $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "QTWEBENGINE_DISABLE_SANDBOX=1;SUITE_PROGRAM_DIR=${PROGRAM_DIR};SUITE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;SUITE_PROGRAM_DIR=${PROGRAM_DIR};SUITE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
