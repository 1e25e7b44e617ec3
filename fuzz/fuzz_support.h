#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/log.h"

// Every target defines this; libFuzzer (or the corpus replay) calls it once per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Damaged input is logged on every call; a run of millions must not print them all.
inline void Quiet() {
    static const bool once = [] {
        engine::Log::SetStderrLevel(static_cast<engine::LogLevel>(static_cast<int>(engine::LogLevel::Error) + 1));
        return true;
    }();
    (void)once;
}

/// A folder of this process's own for the targets that read files, removed at exit.
inline const std::filesystem::path& Scratch() {
    struct Dir {
        std::filesystem::path path;
        Dir() {
            std::string pattern = (std::filesystem::temp_directory_path() / "gemelas-fuzz-XXXXXX").string();
            if (!mkdtemp(pattern.data())) std::abort();
            path = pattern;
        }
        ~Dir() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Dir dir;
    return dir.path;
}

/// A broken promise of the code under test: report it and stop, so the fuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
