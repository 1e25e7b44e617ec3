#include "engine/core/allocator.h"

#include <cstdlib>  // also defines __GLIBC__ on glibc
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ConfigureAllocator() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        // Whoever tunes glibc's allocator from the environment (to measure, or to debug) wins.
        if (std::getenv("GLIBC_TUNABLES") || std::getenv("MALLOC_ARENA_MAX")) return;
        // glibc gives each thread that meets contention its own arena (up to eight a core) and
        // never lends one arena's free memory to another, so what the content workers decode
        // (faces, level lists) stays resident beside the main thread's heap. Two arenas keep
        // about 1 MiB less on the largest board; one would save little more and make the four
        // workers wait on each other's allocations while a deck loads. (A fixed, low mmap
        // threshold saved another half MiB but cost 10 ms of start-up in fresh pages.)
        mallopt(M_ARENA_MAX, 2);
    });
#endif
}

}  // namespace engine
