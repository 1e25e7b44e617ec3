/*
 * Puts a read-only file with its own buffer behind SDL's stream callbacks. `OpenBufferedFile`
 * hangs a `BufferedFile` on the stream, and the callbacks that need it get it back through `Of`.
 * Seeking only changes `position`; `Read` compares that with the part of the file held in the
 * buffer and goes to the file when it lies outside. The stream owns this state until `Close`
 * deletes it.
 */
#include "engine/audio/buffered_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// The buffer holds the file's bytes from `bufferAt` up to, but not including, `bufferAt +
// buffered`; `position` may lie outside that range. `size` is taken once, at opening.
struct BufferedFile {
    int fd = -1;
    Sint64 size = 0;
    Sint64 position = 0;
    Sint64 bufferAt = 0;         // file offset of buffer[0]
    std::size_t buffered = 0;    // bytes of the file held in the buffer
    std::size_t capacity = 0;
    std::unique_ptr<unsigned char[]> buffer;

    ~BufferedFile() {
        if (fd >= 0) ::close(fd);
    }
};

BufferedFile& Of(SDL_RWops* rw) { return *static_cast<BufferedFile*>(rw->hidden.unknown.data1); }

// pread from `at` until `bytes` are in or the file ends; -1 on an error.
Sint64 ReadAt(int fd, unsigned char* into, std::size_t bytes, Sint64 at) {
    std::size_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::pread(fd, into + done, bytes - done, static_cast<off_t>(at) + static_cast<off_t>(done));
        // A signal may interrupt the call before anything is read; the same piece is then tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<Sint64>(done);
}

Sint64 SDLCALL Size(SDL_RWops* rw) { return Of(rw).size; }

Sint64 SDLCALL Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    BufferedFile& f = Of(rw);
    Sint64 base = 0;
    switch (whence) {
        case RW_SEEK_SET: base = 0; break;
        case RW_SEEK_CUR: base = f.position; break;
        case RW_SEEK_END: base = f.size; break;
        default: return SDL_SetError("unknown seek origin %d", whence);
    }
    // A target past the end is accepted; `Read` then returns 0.
    if (base + offset < 0) return SDL_SetError("seek before the start of the file");
    f.position = base + offset;
    return f.position;
}

size_t SDLCALL Read(SDL_RWops* rw, void* ptr, size_t size, size_t maxnum) {
    BufferedFile& f = Of(rw);
    if (size == 0 || maxnum == 0) return 0;
    const std::size_t wanted = size * maxnum;
    auto* out = static_cast<unsigned char*>(ptr);
    std::size_t got = 0;
    // With a 4,096-byte buffer holding the start of a longer file, 200 bytes from position 4,000
    // come as 96 from the buffer, then a refill at 4,096 and 104 more.
    while (got < wanted && f.position < f.size) {
        const Sint64 inBuffer = f.position - f.bufferAt;
        if (inBuffer >= 0 && inBuffer < static_cast<Sint64>(f.buffered)) {
            const std::size_t n = std::min(wanted - got, f.buffered - static_cast<std::size_t>(inBuffer));
            std::memcpy(out + got, f.buffer.get() + inBuffer, n);
            got += n;
            f.position += static_cast<Sint64>(n);
            continue;
        }
        // The buffer keeps its old contents, still valid for their own range. `ReadAt` goes on
        // until the request is met or the file ends, so no further turn is needed.
        if (wanted - got >= f.capacity) {  // more than a buffer: straight into the caller's memory
            const Sint64 n = ReadAt(f.fd, out + got, wanted - got, f.position);
            if (n < 0) {
                SDL_SetError("cannot read the file: %s", std::strerror(errno));
                break;
            }
            got += static_cast<std::size_t>(n);
            f.position += n;
            break;
        }
        const Sint64 n = ReadAt(f.fd, f.buffer.get(), f.capacity, f.position);
        if (n <= 0) {
            // A failed read may have overwritten part of the buffer, so its old contents no longer
            // count.
            f.buffered = 0;
            if (n < 0) SDL_SetError("cannot read the file: %s", std::strerror(errno));
            break;
        }
        f.bufferAt = f.position;
        f.buffered = static_cast<std::size_t>(n);
    }
    return got / size;
}

size_t SDLCALL Write(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("the file is open for reading");
    return 0;
}

int SDLCALL Close(SDL_RWops* rw) {
    // Fetched before `SDL_FreeRW`, since the pointer is stored in the stream; the destructor
    // closes the descriptor on return.
    std::unique_ptr<BufferedFile> owned(&Of(rw));  // the stream owned it
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

SDL_RWops* OpenBufferedFile(const std::filesystem::path& file, std::size_t bufferBytes) {
    auto f = std::make_unique<BufferedFile>();
    f->fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    // On failure the destructor of `f` closes a descriptor that did open.
    if (f->fd < 0 || ::fstat(f->fd, &info) != 0) {
        SDL_SetError("cannot open %s: %s", file.c_str(), std::strerror(errno));
        return nullptr;
    }
    f->size = static_cast<Sint64>(info.st_size);
    f->capacity = std::max<std::size_t>(bufferBytes, 1);
    f->buffer = std::make_unique_for_overwrite<unsigned char[]>(f->capacity);
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_OutOfMemory();
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = Size;
    rw->seek = Seek;
    rw->read = Read;
    rw->write = Write;
    rw->close = Close;
    // Up to this point an early return frees the state; from here on only `Close` does.
    rw->hidden.unknown.data1 = f.release();
    return rw;
}

}  // namespace engine
