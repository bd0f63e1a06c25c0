# kolvane_layers_check(<target> ROOT <tree> TABLE <layers.txt>)
#   A target, built by default, that fails when a source of <tree> includes
#   across the layers the table allows (CheckLayers.cmake). It reruns when a
#   source, the table or the checker changes.
function(kolvane_layers_check target)
  cmake_parse_arguments(ARG "" "ROOT;TABLE" "" ${ARGN})
  set(checker ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckLayers.cmake)
  # The same sources the checker reads: every top folder but build trees and
  # hidden ones.
  file(GLOB top_entries RELATIVE ${ARG_ROOT} LIST_DIRECTORIES true ${ARG_ROOT}/*)
  set(patterns)
  foreach(entry IN LISTS top_entries)
    if(entry MATCHES "^(\\.|build)" OR NOT IS_DIRECTORY ${ARG_ROOT}/${entry})
      continue()
    endif()
    foreach(extension h hpp cpp cc)
      list(APPEND patterns ${ARG_ROOT}/${entry}/*.${extension})
    endforeach()
  endforeach()
  set(sources)
  if(patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  endif()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${ARG_ROOT} -DTABLE=${ARG_TABLE} -DSTAMP=${stamp} -P ${checker}
    DEPENDS ${sources} ${ARG_TABLE} ${checker}
    COMMENT "Checking the includes against the layer table"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()
