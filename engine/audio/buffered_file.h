#pragma once
#include <SDL_rwops.h>

#include <cstddef>
#include <filesystem>

namespace engine {

/// Opens `file` for reading as an SDL stream that reads `bufferBytes` at a time and keeps its
/// own position. A streamed music asks for a mix's worth of samples and for its position on
/// every mix: through a stdio stream that is a seek and two reads on the mixing thread each
/// time, through this one a read every `bufferBytes`. Null, with SDL's error set, when the file
/// cannot be opened; closing the stream (SDL_RWclose) closes the file.
SDL_RWops* OpenBufferedFile(const std::filesystem::path& file, std::size_t bufferBytes);

}  // namespace engine
