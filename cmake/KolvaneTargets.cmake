# kolvane_library(<name> [DEPS ...])
#   A static library made of every .cpp in the calling folder; its headers are
#   reached from the repository root ("platform/base/RunLoop.h").
function(kolvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

include(KolvaneTestBatches)

# kolvane_tests(<name> [DEPS ...])
#   One test program of every *Test.cpp in the calling folder, and, when the
#   folder has *ThreadsTest.cpp files, a second program of those labelled
#   "threads" (they also run under ThreadSanitizer). A folder that sets
#   KOLVANE_TEST_LABEL (it reaches the folders below it) labels the first
#   program's tests with it (tests/screens: "screens", run by scripts/stress).
function(kolvane_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB all_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(GLOB thread_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*ThreadsTest.cpp)
  set(plain_tests ${all_tests})
  if(thread_tests)
    list(REMOVE_ITEM plain_tests ${thread_tests})
  endif()
  if(plain_tests AND NOT KOLVANE_TSAN)
    add_executable(${name} ${plain_tests})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} kolvane_test_support GTest::gtest GTest::gmock)
    kolvane_test_batches(${name} LABELS ${KOLVANE_TEST_LABEL})
  endif()
  if(thread_tests)
    add_executable(${name}_threads ${thread_tests})
    target_link_libraries(${name}_threads PRIVATE ${ARG_DEPS} kolvane_test_support GTest::gtest GTest::gmock)
    kolvane_test_batches(${name}_threads LABELS threads)
    add_dependencies(threads_tests ${name}_threads)
  endif()
endfunction()
