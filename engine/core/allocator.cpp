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
        if (std::getenv("GLIBC_TUNABLES") || std::getenv("MALLOC_ARENA_MAX") || std::getenv("MALLOC_MMAP_THRESHOLD_"))
            return;
        // glibc gives each thread that meets contention its own arena and never lends one
        // arena's free memory to another, so what the content workers decode (faces, level
        // lists) stays resident beside the main thread's heap: about 3 MiB on the largest board.
        // The workers allocate rarely, so sharing one arena costs nothing measurable.
        mallopt(M_ARENA_MAX, 1);
        // A fixed threshold (the default one grows to the largest block freed) keeps decoded
        // pictures and file buffers in their own mappings, returned whole when freed, instead of
        // leaving holes in the heap that a later, smaller peak cannot give back.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    });
#endif
}

}  // namespace engine
