#pragma once
#include "engine/render/texture.h"
#include "platform/content/catalog.h"
#include "platform/content/http_fetcher.h"
#include "platform/content/operation.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

struct ContentConfig {
    std::string host;       ///< base URL, no trailing slash; empty when none could be made
    std::string hostError;  ///< why `host` is empty
    std::filesystem::path cacheRoot;
    std::vector<std::string> packedKeys;  ///< decks packed with the app as resources "Decks/KEY/*.png"
    Catalog catalog;
    FetchLimits limits;
    /// Free space a download must leave on the device (the saves of the player's data need it).
    std::int64_t freeSpaceMargin = 8 << 20;

    /// From the settings ("content.host", "content.catalog" (a file, empty for the packed
    /// "content/catalog.json"), "content.*_timeout_seconds"), the packed resources and the
    /// data folder (cache in "content/").
    static ContentConfig FromEngine(engine::Engine& engine, std::vector<std::string> packedKeys);
};

using SizeQuery = Operation<std::int64_t>;
using DownloadOperation = Operation<std::monostate>;
using ImageListLoad = Operation<std::vector<engine::TexturePtr>>;

/// The downloadable-content system: every deck's card images under its key. Packed decks
/// come from the resources; downloadable ones from the content host (BASE/KEY/NAME) into the
/// cache in the data folder. Every operation is asynchronous: its work runs on the engine's
/// workers, its result lands on the main thread through the main loop, and the caller polls
/// the returned handle once per frame. Keys are compared exactly; a key that is neither
/// packed nor in the catalogue fails without touching a path or a URL.
class ContentStore {
public:
    ContentStore(engine::Engine& engine, ContentConfig config);
    ~ContentStore();
    ContentStore(const ContentStore&) = delete;
    ContentStore& operator=(const ContentStore&) = delete;

    bool IsPacked(std::string_view key) const;
    bool IsDownloadable(std::string_view key) const;
    /// False when the host is a local folder (file://), which needs no network.
    bool RequiresNetwork() const;
    const ContentConfig& config() const;

    /// Bytes of the key's content not yet on the device: 0 for a packed deck or a cached one.
    /// Fails (result 0) for an unknown key.
    SizeQuery QueryDownloadSize(std::string_view key);
    /// Fetches the key's missing files, each verified against its SHA-256 before it is kept.
    /// Fails with a short Spanish phrase naming the file and the cause; fails at once when the
    /// files would leave less free space than the margin, and stops at `deadline`.
    DownloadOperation DownloadDependencies(
        std::string_view key,
        std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());
    /// Decodes the key's images off the main thread and makes their textures on it, in file
    /// order. Fails when any image is missing, unverified or undecodable. With `maxSide`, an
    /// image larger than that many pixels either way is shrunk as it is decoded to fit a
    /// square of that side, keeping its shape (the size its cards are drawn at, or more).
    ImageListLoad LoadImages(std::string_view key, int maxSide = 0);

private:
    struct Shared;
    engine::Engine& engine_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace content
