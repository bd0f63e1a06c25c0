# Project-wide compile flags: warnings everywhere, sanitizers by preset.
add_compile_options(-Wall -Wextra)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # A selector's pieces become overloads of one name (scrollView(...) for each
  # scroll-view delegate call): a class answers the ones it needs and leaves
  # the others to its base on purpose.
  add_compile_options(-Wno-overloaded-virtual)
endif()
if(KOLVANE_WERROR)
  add_compile_options(-Werror)
endif()

if(KOLVANE_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
  # Each test runs in a process of its own: a position-dependent program
  # starts without relocating its tens of megabytes of sanitizer metadata
  # (a third of a test's start).
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()

if(KOLVANE_TSAN)
  set(_san -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

# LLVM's linker where the compiler is clang: the test programs link in seconds
# rather than the better part of a minute each.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  find_program(KOLVANE_LLD ld.lld)
  if(KOLVANE_LLD)
    add_link_options(-fuse-ld=lld)
    # The linker checks below ask the linker the programs are linked with,
    # which only warns of an option it does not know.
    set(_linker_check -fuse-ld=lld -Wl,--fatal-warnings)
  endif()
  # Atomics of small structures (std::atomic<std::optional<bool>>) are calls
  # into libatomic with clang.
  link_libraries(atomic)
endif()

# The sanitized test programs are large (each links much of the client, and
# the sanitizers' metadata is mostly relocated pointers). Packed relative
# relocations and compressed debug sections, where the linker has them, nearly
# halve them on disk at a small cost in link time; the dynamic loader and the
# symbolizers read both.
include(CheckLinkerFlag)
foreach(_flag -Wl,-z,pack-relative-relocs -Wl,--compress-debug-sections=zlib)
  string(MAKE_C_IDENTIFIER "KOLVANE_LINKER_HAS${_linker_check}${_flag}" _var)
  check_linker_flag(CXX "${_linker_check};${_flag}" ${_var})
  if(${_var})
    add_link_options(${_flag})
  endif()
endforeach()
