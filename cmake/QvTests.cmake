# qv_add_tests(LIBS <targets...>): one GoogleTest executable per *_test.cpp
# in the calling folder. Widget tests run on Qt's offscreen platform; a test
# that needs a real display starts its own Xvfb (see tests/e2e).
include(GoogleTest)
function(qv_add_tests)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  foreach(src ${test_sources})
    get_filename_component(name ${src} NAME_WE)
    set(target "${prefix}_${name}")
    add_executable(${target} ${src} ${CMAKE_SOURCE_DIR}/cmake/asan_options.cpp)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
      QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}" QV_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      TEST_PREFIX "${prefix}."
      PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS "${prefix}")
  endforeach()
endfunction()
