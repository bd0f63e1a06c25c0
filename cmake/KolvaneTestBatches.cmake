# kolvane_test_batches(<target> [LABELS <label>...])
#   Registers the GoogleTest tests of <target> with CTest a batch at a time:
#   each CTest test runs up to KOLVANE_TEST_BATCH tests in one process, whole
#   suites while they fit (a larger suite is split into parts of its own). A
#   sanitized test process spends about two processor-seconds starting and
#   ending (relocating, registering its globals, the leak check's scan of
#   them at exit), more than most tests take, so a process per test or per
#   small suite would spend most of the suite's time on that.
#
#   The tests are listed when CTest runs (as gtest_discover_tests' PRE_TEST
#   mode does), so a build that adds tests needs no new configure. A batch is
#   named "<target>:<suite>,<suite>...", or "<target>:<suite>#<n>" for a part
#   of a split suite, so `ctest -R <suite>` finds it; run one test alone with
#   the program's --gtest_filter.

set(KOLVANE_TEST_BATCH 30 CACHE STRING "Tests run in one process")
set(_kolvane_test_batches_script "${CMAKE_CURRENT_LIST_DIR}/KolvaneTestBatchesList.cmake")

function(kolvane_test_batches target)
  cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches")
  string(CONCAT content
    "if(EXISTS [==[$<TARGET_FILE:${target}>]==])\n"
    "  if(NOT EXISTS [==[${base}_tests.cmake]==] OR\n"
    "     NOT [==[${base}_tests.cmake]==] IS_NEWER_THAN [==[$<TARGET_FILE:${target}>]==] OR\n"
    "     NOT [==[${base}_tests.cmake]==] IS_NEWER_THAN [==[${_kolvane_test_batches_script}]==])\n"
    "    include([==[${_kolvane_test_batches_script}]==])\n"
    "    kolvane_list_test_batches(\n"
    "      TARGET [==[${target}]==]\n"
    "      EXECUTABLE [==[$<TARGET_FILE:${target}>]==]\n"
    "      WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]\n"
    "      BATCH [==[${KOLVANE_TEST_BATCH}]==]\n"
    "      LABELS [==[${ARG_LABELS}]==]\n"
    "      OUTPUT [==[${base}_tests.cmake]==])\n"
    "  endif()\n"
    "  include([==[${base}_tests.cmake]==])\n"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()
