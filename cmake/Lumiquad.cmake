# lq_add_library(<name> [WIDGETS] DIRS <folders...> [DEPENDS <targets...>])
# One static library lq_<name> of every .cpp/.h in the listed folders (not
# their subfolders), relative to this CMakeLists.txt; "." is the folder
# itself. A logic library links QtCore and QtGui only; WIDGETS marks a library
# of windows, which also links QtWidgets. The libraries stand in layers: the
# table of which library may use which is tests/layers/LayerTable.h, and the
# test there checks every include of src/ against it.
function(lq_add_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "DIRS;DEPENDS" ${ARGN})
  set(srcs)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
                                      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND srcs ${found})
  endforeach()
  add_library(lq_${name} STATIC ${srcs})
  target_include_directories(lq_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(lq_${name} PUBLIC Qt6::Core Qt6::Gui ${ARG_DEPENDS})
  if(ARG_WIDGETS)
    target_link_libraries(lq_${name} PUBLIC Qt6::Widgets)
  endif()
  set_property(GLOBAL APPEND PROPERTY LQ_LIBRARIES lq_${name})
endfunction()

# lq_add_tests(<name> [DEPENDS <targets...>])
# One GoogleTest executable per subsystem: every .cpp in the tests folder.
function(lq_add_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE lq_${name} ${ARG_DEPENDS} Qt6::Test GTest::gtest lq_testmain)
  target_compile_definitions(test_${name} PRIVATE LQ_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
  lq_add_sharded_test(test_${name} ${name} ${srcs})
endfunction()

# lq_add_sharded_test(<target> <name> <sources...>)
# Runs a GoogleTest program as CTest tests <name>.0 .. <name>.<n-1>, each a
# share of about 40 of its tests (GoogleTest's sharding): one process and
# one start of the application per share instead of per test, while the
# shares still run in parallel. The count comes from the TEST lines of the
# sources when CMake runs. Each share runs its tests in a new order every
# time (GTEST_SHUFFLE; the output names the seed), which costs no time and
# shows a test that holds only after another.
function(lq_add_sharded_test target name)
  set(count 0)
  foreach(src IN LISTS ARGN)
    if(src MATCHES "\\.cpp$")
      file(STRINGS ${src} lines REGEX "^ *TEST(_F|_P)?\\(")
      list(LENGTH lines n)
      math(EXPR count "${count} + ${n}")
    endif()
  endforeach()
  math(EXPR shards "(${count} + 39) / 40")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}.${i} COMMAND ${target})
    set_tests_properties(${name}.${i} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_SHUFFLE=1;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()
