# suite_add_test(<name> SOURCES <files...> [LIBS <targets...>] [XVFB])
# Builds one Qt Test program and registers it with CTest. Widget tests run offscreen; web-view
# tests (XVFB) run on a virtual display (xcb, whatever platform the caller's environment names) and
# carry the label "webview". Each runs from a copy in a temporary folder of its own
# (cmake/RunInOwnFolder.sh), so that nothing it writes beside itself lands in the build.
function(suite_add_test name)
  cmake_parse_arguments(T "XVFB" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test suite_testsupport ${T_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TEST_BIN_DIR})
  set(launcher ${CMAKE_SOURCE_DIR}/cmake/RunInOwnFolder.sh)
  set(environment "SUITE_PROGRAM_DIR=${PROGRAM_DIR};SUITE_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  string(APPEND environment ";LD_LIBRARY_PATH=${PROGRAM_DIR}:${TEST_BIN_DIR}")
  if(T_XVFB)
    add_test(NAME ${name} COMMAND xvfb-run -a sh ${launcher} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS webview ENVIRONMENT
      "QT_QPA_PLATFORM=xcb;QTWEBENGINE_DISABLE_SANDBOX=1;${environment}")
  else()
    add_test(NAME ${name} COMMAND sh ${launcher} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${environment}")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
