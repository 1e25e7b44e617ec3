#pragma once

namespace engine {

/// Tunes the C allocator for a game that keeps little and decodes a lot in passing on its
/// workers: few heaps shared by every thread. Call before the first worker thread starts;
/// calling it again does nothing.
void ConfigureAllocator();

}  // namespace engine
