/*
 * Builds decks of small images in memory and puts them out in two forms: a JSON catalogue with
 * sizes and digests, and a folder tree sorted by deck key. Passing the same TestDeck to
 * CatalogJson and WriteHostFolder is what makes the listed digests match the files on disk.
 */
#pragma once
// Small decks for the content tests: real PNG files and a catalogue listing them.
#include "platform/content/sha256.h"
#include "tests/support/temp_dir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// PNG bytes of a `size` × `size` image: one colour with a stripe, so images differ.
inline std::string TestPng(int size, unsigned rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(SDL_GetError());
    // The low byte of `rgba` is dropped and alpha is fixed at 255: 0x11223344 fills with red 0x11,
    // green 0x22, blue 0x33.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                                         static_cast<Uint8>(rgba >> 8), 255));
    // At size 16 the stripe starts at row 5 and is 2 rows high; max keeps one row for sizes under
    // 6.
    SDL_Rect stripe{0, size / 3, size, std::max(1, size / 6)};
    SDL_FillRect(s, &stripe, SDL_MapRGBA(s->format, 255, 255, 255, 255));
    // The process id keeps test programs running side by side apart, the atomic counter keeps
    // calls and threads within one apart.
    static std::atomic<int> counter{0};
    const auto file = std::filesystem::temp_directory_path() /
                      ("gemelas-png-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".png");
    const int rc = IMG_SavePNG(s, file.c_str());
    // Freed before `rc` is looked at, so a failed save does not leak the surface.
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(IMG_GetError());
    std::string bytes = ReadFile(file);
    std::filesystem::remove(file);
    return bytes;
}

struct TestDeck {
    std::string key;
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    std::int64_t Size() const {
        std::int64_t n = 0;
        for (const auto& f : files) n += static_cast<std::int64_t>(f.second.size());
        return n;
    }
};

/// A deck of `count` different PNGs named 00.png, 01.png, ...
inline TestDeck MakeTestDeck(const std::string& key, int count, int size = 16) {
    TestDeck deck{key, {}};
    // std::hash promises equal results only within one run of a program, so do not compare these
    // images with stored bytes.
    const unsigned seed = static_cast<unsigned>(std::hash<std::string>{}(key));
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.png", i);
        deck.files.emplace_back(name, TestPng(size, (seed * 2654435761u) ^ (static_cast<unsigned>(i) * 0x9E3779B9u)));
    }
    return deck;
}

inline std::string CatalogJson(const std::vector<TestDeck>& decks) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& d : decks) {
        nlohmann::json files = nlohmann::json::array();
        for (const auto& [name, bytes] : d.files)
            files.push_back({{"name", name}, {"size", bytes.size()}, {"sha256", content::Sha256Hex(bytes)}});
        // A braced list of pairs that each start with a string becomes a JSON object, not an
        // array.
        list.push_back({{"key", d.key}, {"files", files}});
    }
    return nlohmann::json{{"version", 1}, {"decks", list}}.dump(1);
}

/// Lays `decks` out as a content host folder: ROOT/KEY/NAME.
inline void WriteHostFolder(const std::filesystem::path& root, const std::vector<TestDeck>& decks) {
    for (const auto& d : decks)
        for (const auto& [name, bytes] : d.files) WriteFile(root / d.key / name, bytes);
}

/// Files under `dir` whose name ends in ".tmp" (left-overs of an interrupted write).
inline std::vector<std::filesystem::path> TempFilesUnder(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // A folder that was never made counts as having no left-overs.
    if (!std::filesystem::exists(dir, ec)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.path().filename().string().find(".tmp") != std::string::npos) out.push_back(e.path());
    return out;
}

}  // namespace testing_support
