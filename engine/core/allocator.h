#pragma once

namespace engine {

/// Tunes the C allocator for a game that keeps little and decodes a lot in passing: one heap
/// shared by every thread, and large blocks given back to the system when freed. Call before
/// the first worker thread starts; calling it again does nothing.
void ConfigureAllocator();

}  // namespace engine
