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
  set(suite "")
  set(tests "")
  set(labels "")
  if(ARG_LABELS)
    string(JOIN ";" labels ${ARG_LABELS})
    set(labels " LABELS [==[${labels}]==]")
  endif()

  # Writes the batches of the suite read so far.
  macro(_kolvane_flush)
    list(LENGTH tests count)
    if(count GREATER 0)
      math(EXPR parts "(${count} + ${ARG_BATCH} - 1) / ${ARG_BATCH}")
      set(part 0)
      set(start 0)
      while(start LESS count)
        math(EXPR part "${part} + 1")
        list(SUBLIST tests ${start} ${ARG_BATCH} chunk)
        list(LENGTH chunk size)
        math(EXPR start "${start} + ${ARG_BATCH}")
        if(parts EQUAL 1)
          set(name "${ARG_TARGET}:${suite}")
          set(filter "${suite}.*")
        else()
          set(name "${ARG_TARGET}:${suite}#${part}")
          list(TRANSFORM chunk PREPEND "${suite}.")
          string(JOIN ":" filter ${chunk})
        endif()
        # Each test keeps about the time it had alone.
        math(EXPR timeout "300 + 60 * (${size} - 1)")
        _kolvane_bracket(qname "${name}")
        _kolvane_bracket(qexe "${ARG_EXECUTABLE}")
        _kolvane_bracket(qfilter "--gtest_filter=${filter}")
        _kolvane_bracket(qdir "${ARG_WORKING_DIRECTORY}")
        string(APPEND script "add_test(${qname} ${qexe} ${qfilter})\n"
                             "set_tests_properties(${qname} PROPERTIES WORKING_DIRECTORY ${qdir} TIMEOUT ${timeout}${labels})\n")
      endwhile()
    endif()
    set(tests "")
  endmacro()

  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.$")
      _kolvane_flush()
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)$")
      list(APPEND tests "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  _kolvane_flush()
  file(WRITE "${ARG_OUTPUT}" "${script}")
endfunction()
