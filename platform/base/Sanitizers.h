#pragma once

// Which sanitizer the code is built for: GCC says so with __SANITIZE_*__
// macros, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define KOLVANE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KOLVANE_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define KOLVANE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KOLVANE_THREAD_SANITIZER 1
#endif
#endif
