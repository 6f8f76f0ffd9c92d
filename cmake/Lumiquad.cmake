# lq_add_subsystem(<name> [DEPENDS <targets...>])
# One static library per source folder: every .cpp/.h in the folder.
function(lq_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(lq_${name} STATIC ${srcs})
  target_include_directories(lq_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(lq_${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets ${ARG_DEPENDS})
  target_precompile_headers(lq_${name} PRIVATE <QtCore/QtCore> <QtGui/QtGui> <vector> <string> <cstdint>)
endfunction()

# lq_add_tests(<name> [DEPENDS <targets...>])
# One GoogleTest executable per subsystem: every .cpp in the tests folder.
function(lq_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE lq_${name} ${ARG_DEPENDS} Qt6::Test GTest::gtest lq_testmain)
  target_compile_definitions(test_${name} PRIVATE LQ_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  target_precompile_headers(test_${name} PRIVATE <gtest/gtest.h> <QtCore/QtCore>)
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
