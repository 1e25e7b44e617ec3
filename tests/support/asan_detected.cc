// Compiled (syntax only) by the sanitizer-detection tests with and without -fsanitize=address.
#include "engine/core/sanitizers.h"

#if EXPECT_ASAN && !defined(GEMELAS_ASAN)
#error "AddressSanitizer is on but GEMELAS_ASAN is not defined"
#endif
#if !EXPECT_ASAN && defined(GEMELAS_ASAN)
#error "GEMELAS_ASAN is defined without AddressSanitizer"
#endif
