# Unity builds: the sources of each library and program are compiled a few at
# a time, as one translation unit per batch, so the heavy headers (the
# standard library, JSON, GoogleTest, the views) are read and instantiated
# once per batch instead of once per file.
#
# CMake's own UNITY_BUILD writes each batch with absolute paths, so a clone in
# another folder never hits the compiler cache. These batches name each source
# by its path from the repository root, which the include path resolves: the
# batch is the same text in every clone.
#
# A source with compile definitions or options of its own is compiled alone.
# Sources in one batch share one translation unit: names at file scope
# (anonymous namespaces too) must differ between them, and a file-scope
# `using namespace` reaches the files after it.

set(KOLVANE_UNITY_BATCH 8 CACHE STRING "Sources compiled together in one unity batch (0 or 1: each alone)")

# Puts the .cpp sources of `target` into batches of KOLVANE_UNITY_BATCH.
function(kolvane_unity target)
  if(NOT KOLVANE_UNITY_BATCH OR KOLVANE_UNITY_BATCH LESS 2)
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  get_target_property(sources ${target} SOURCES)
  set(batchable)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${dir}" NORMALIZE OUTPUT_VARIABLE path)
    cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${path}" NORMALIZE in_tree)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${path}" NORMALIZE generated)
    if(NOT in_tree OR generated)
      continue()
    endif()
    set(own_settings FALSE)
    foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value "${path}" TARGET_DIRECTORY ${target} ${property})
      if(value)
        set(own_settings TRUE)
      endif()
    endforeach()
    if(NOT own_settings)
      list(APPEND batchable "${path}")
    endif()
  endforeach()
  list(LENGTH batchable count)
  if(count LESS 2)
    return()
  endif()
  list(SORT batchable)

  set(index 0)
  set(in_batch 0)
  set(content "")
  set(batches)
  foreach(path IN LISTS batchable)
    cmake_path(RELATIVE_PATH path BASE_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE relative)
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL KOLVANE_UNITY_BATCH)
      _kolvane_unity_write(${target} ${binary_dir} ${index} "${content}" batches)
      math(EXPR index "${index} + 1")
      set(in_batch 0)
      set(content "")
    endif()
  endforeach()
  if(in_batch GREATER 0)
    _kolvane_unity_write(${target} ${binary_dir} ${index} "${content}" batches)
  endif()

  set_source_files_properties(${batchable} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batches})
endfunction()

# Writes one batch (only when its text changed, so nothing is rebuilt for a
# configure that changed nothing) and appends its path to `out_list`.
function(_kolvane_unity_write target binary_dir index content out_list)
  set(file "${binary_dir}/unity/${target}_${index}.cpp")
  file(CONFIGURE OUTPUT "${file}" CONTENT "// Generated: the sources of ${target} compiled together.\n${content}" @ONLY)
  set(list ${${out_list}})
  list(APPEND list "${file}")
  set(${out_list} ${list} PARENT_SCOPE)
endfunction()

# Every library and program defined under `dir` (and the folders below it).
function(kolvane_unity_everywhere dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      kolvane_unity(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    kolvane_unity_everywhere("${sub}")
  endforeach()
endfunction()
