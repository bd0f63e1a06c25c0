# Run by CTest (see KolvaneTestBatches.cmake): lists the tests of a GoogleTest
# program and writes the CTest tests that run them, a suite (or a part of one)
# per process.

# A name as one bracket argument of the file written.
function(_kolvane_bracket out value)
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

function(kolvane_list_test_batches)
  cmake_parse_arguments(ARG "" "TARGET;EXECUTABLE;WORKING_DIRECTORY;BATCH;OUTPUT" "LABELS" ${ARGN})
  execute_process(COMMAND "${ARG_EXECUTABLE}" --gtest_list_tests
                  WORKING_DIRECTORY "${ARG_WORKING_DIRECTORY}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status
                  TIMEOUT 60)
  if(NOT status EQUAL 0)
    # A program that cannot list its tests is a failed test, not a silent gap.
    string(REPLACE "\n" "\n    " errors "${errors}")
    message(WARNING "${ARG_EXECUTABLE} --gtest_list_tests failed (${status}):\n    ${errors}")
    _kolvane_bracket(name "${ARG_TARGET}_NOT_LISTED")
    file(WRITE "${ARG_OUTPUT}" "add_test(${name} ${name})\n")
    return()
  endif()

  # Parameters and type names follow a "#": they may hold any character.
  string(REGEX REPLACE "[ ]+#[^\n]*" "" listing "${listing}")
  string(REGEX REPLACE "[][;]" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")

  set(script "")
  set(labels "")
  if(ARG_LABELS)
    string(JOIN ";" labels ${ARG_LABELS})
    set(labels " LABELS [==[${labels}]==]")
  endif()

  # A batch holds whole suites while they fit; a suite larger than a batch
  # is split into parts of its own.
  set(batch_suites "")
  set(batch_filter "")
  set(batch_size 0)
  set(suite "")
  set(tests "")

  # Writes the batch gathered so far as one CTest test.
  macro(_kolvane_write_batch)
    if(batch_size GREATER 0)
      string(JOIN "," joined ${batch_suites})
      _kolvane_add_batch("${ARG_TARGET}:${joined}" "${batch_filter}" ${batch_size})
    endif()
    set(batch_suites "")
    set(batch_filter "")
    set(batch_size 0)
  endmacro()

  macro(_kolvane_add_batch name filter size)
    # Each test keeps about the time it had alone.
    math(EXPR timeout "300 + 60 * (${size} - 1)")
    _kolvane_bracket(qname "${name}")
    _kolvane_bracket(qexe "${ARG_EXECUTABLE}")
    _kolvane_bracket(qfilter "--gtest_filter=${filter}")
    _kolvane_bracket(qdir "${ARG_WORKING_DIRECTORY}")
    string(APPEND script "add_test(${qname} ${qexe} ${qfilter})\n"
                         "set_tests_properties(${qname} PROPERTIES WORKING_DIRECTORY ${qdir} TIMEOUT ${timeout}${labels})\n")
  endmacro()

  # Adds the suite read so far to the batch, or splits it when it is too large.
  macro(_kolvane_take_suite)
    list(LENGTH tests count)
    if(count GREATER ARG_BATCH)
      _kolvane_write_batch()
      set(part 0)
      set(start 0)
      while(start LESS count)
        math(EXPR part "${part} + 1")
        list(SUBLIST tests ${start} ${ARG_BATCH} chunk)
        list(LENGTH chunk size)
        math(EXPR start "${start} + ${ARG_BATCH}")
        list(TRANSFORM chunk PREPEND "${suite}.")
        string(JOIN ":" filter ${chunk})
        _kolvane_add_batch("${ARG_TARGET}:${suite}#${part}" "${filter}" ${size})
      endwhile()
    elseif(count GREATER 0)
      math(EXPR total "${batch_size} + ${count}")
      if(total GREATER ARG_BATCH)
        _kolvane_write_batch()
      endif()
      list(APPEND batch_suites "${suite}")
      if(batch_filter STREQUAL "")
        set(batch_filter "${suite}.*")
      else()
        set(batch_filter "${batch_filter}:${suite}.*")
      endif()
      math(EXPR batch_size "${batch_size} + ${count}")
    endif()
    set(tests "")
  endmacro()

  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.$")
      _kolvane_take_suite()
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)$")
      list(APPEND tests "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  _kolvane_take_suite()
  _kolvane_write_batch()
  file(WRITE "${ARG_OUTPUT}" "${script}")
endfunction()
