#pragma once
// GEMELAS_ASAN is defined when AddressSanitizer instruments this build. GCC says so with
// __SANITIZE_ADDRESS__; clang (before 15) only answers __has_feature(address_sanitizer).

#if defined(__SANITIZE_ADDRESS__)
#define GEMELAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GEMELAS_ASAN 1
#endif
#endif
