# Project-wide compile flags: warnings everywhere, sanitizers by preset.
add_compile_options(-Wall -Wextra)
if(KOLVANE_WERROR)
  add_compile_options(-Werror)
endif()

if(KOLVANE_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

if(KOLVANE_TSAN)
  set(_san -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

# The sanitized test programs are large (each links much of the client, and
# the sanitizers' metadata is mostly relocated pointers). Packed relative
# relocations and compressed debug sections nearly halve them on disk at a
# small cost in link time; the dynamic loader and the symbolizers read both.
include(CheckLinkerFlag)
foreach(_flag -Wl,-z,pack-relative-relocs -Wl,--compress-debug-sections=zlib)
  string(MAKE_C_IDENTIFIER "KOLVANE_LINKER_HAS${_flag}" _var)
  check_linker_flag(CXX "${_flag}" ${_var})
  if(${_var})
    add_link_options(${_flag})
  endif()
endforeach()
