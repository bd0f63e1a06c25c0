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
