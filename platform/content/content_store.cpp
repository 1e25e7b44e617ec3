/*
 * Serves card images by deck key, from packed resources or from a verified download cache. Public
 * calls make an operation state and return its handle at once; workers do the disk, network and
 * decoding work, and the outcome is posted to the main loop. Configuration, catalogue and cache
 * sit in one shared block that jobs hold on to, and a lock per deck key keeps cache work on one
 * deck apart. Images pass from file to checked bytes to a surface, shrunk if asked, and become
 * textures only on the main thread.
 */
#include "platform/content/content_store.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/resample.h"
#include "engine/store/atomic_file.h"
#include "platform/content/content_cache.h"
#include "platform/content/content_host.h"
#include "platform/content/deck_download.h"
#include "platform/content/image_decoder.h"
#include "platform/content/plain_name.h"
#include "platform/content/sha256.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>

namespace content {

// Jobs capture this by shared_ptr, so the catalogue that their raw deck pointers lead into lasts
// until they end, even if the store is destroyed first. `config` must stay declared before
// `cache`, which is built from its cacheRoot.
struct ContentStore::Shared {
    explicit Shared(ContentConfig c) : config(std::move(c)), cache(config.cacheRoot) {}
    ContentConfig config;
    ContentCache cache;
};

namespace {

constexpr unsigned kDecodeJobs = 4;

std::string NotInCatalogue(std::string_view key) {
    return "el tema '" + std::string(key) + "' no está en el catálogo de contenido";
}

template <class T>
std::shared_ptr<detail::OperationState<T>> NewState() {
    return std::make_shared<detail::OperationState<T>>();
}

// Results reach the handle on the main thread, at the start of the next frame.
template <class T>
void PostSuccess(engine::MainLoopQueue& loop, std::shared_ptr<detail::OperationState<T>> state, T value) {
    // The lambda is mutable because captured values are const otherwise, and moving them out would
    // then copy.
    loop.Post([state = std::move(state), value = std::move(value)]() mutable { state->Succeed(std::move(value)); });
}

template <class T>
void PostFailure(engine::MainLoopQueue& loop, std::shared_ptr<detail::OperationState<T>> state, std::string why,
                 FailureKind kind) {
    loop.Post([state = std::move(state), why = std::move(why), kind]() mutable { state->Fail(std::move(why), kind); });
}

struct ImageFile {
    std::filesystem::path path;
    const CatalogFile* entry = nullptr;  // set for downloaded content, which is verified first
};

// One image-list load: decoded surfaces in file order, filled by several jobs.
struct DecodeBatch {
    std::string key;
    int maxSide = 0;
    std::vector<ImageFile> files;
    // Sized before the jobs start and not resized after, so jobs can write different slots without
    // a lock. A slot that a cancelled job did not reach keeps a null surface and an empty error.
    std::vector<SurfacePtr> surfaces;
    std::vector<std::string> errors;
    std::atomic<unsigned> jobsLeft{0};
};

// Bytes free for this process on the file system that holds `path` (or its nearest existing
// folder); nullopt when that cannot be asked.
std::optional<std::int64_t> FreeBytes(std::filesystem::path path) {
    std::error_code ec;
    // The cache folder may not exist before the first download, so this climbs to the closest
    // folder that does. A root is its own parent, which would otherwise loop for ever.
    while (!path.empty() && !std::filesystem::exists(path, ec)) {
        if (path == path.parent_path()) break;
        path = path.parent_path();
    }
    const auto space = std::filesystem::space(path, ec);
    if (ec) return std::nullopt;
    return static_cast<std::int64_t>(std::min<std::uintmax_t>(space.available, INT64_MAX));
}

bool IsPng(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".png";
}

}  // namespace

// A missing host or an unusable catalogue does not stop this: the host stays empty with its reason
// in hostError, the catalogue keeps its default state and the problem is logged, and packed decks
// can still be served.
ContentConfig ContentConfig::FromEngine(engine::Engine& engine, std::vector<std::string> packedKeys) {
    ContentConfig config;
    auto& settings = engine.settings();
    std::string error;
    if (auto host = ResolveContentHost(settings.GetString("content.host"), engine.resources().roots(), &error))
        config.host = *host;
    else
        config.hostError = error;
    config.cacheRoot = engine.dataDir() / "content";
    config.packedKeys = std::move(packedKeys);
    config.limits.connectTimeout = settings.GetDouble("content.connect_timeout_seconds");
    config.limits.stallTimeout = settings.GetDouble("content.stall_timeout_seconds");
    config.limits.minSpeed = settings.GetDouble("content.min_speed_bytes_per_second");
    config.limits.fileTimeout = settings.GetDouble("content.file_timeout_seconds");
    // Megabytes to bytes: 8 << 20 is 8388608. The cast comes first so the shift is done in 64
    // bits.
    config.freeSpaceMargin = static_cast<std::int64_t>(settings.GetInt("content.free_space_margin_mb")) << 20;

    const std::string catalogFile = settings.GetString("content.catalog");
    std::optional<std::string> text;
    std::string source = catalogFile;
    if (catalogFile.empty()) {
        source = "content/catalog.json";
        text = engine.resources().ReadText(source);
    } else {
        text = engine::ReadWholeFile(catalogFile);
    }
    if (!text) {
        engine::Log::Error("content catalogue '" + source + "' cannot be read; no deck can be downloaded");
    } else if (auto catalog = Catalog::Parse(*text, &error)) {
        config.catalog = std::move(*catalog);
    } else {
        engine::Log::Error("content catalogue '" + source + "' is unusable (" + error + "); no deck can be downloaded");
    }
    return config;
}

ContentStore::ContentStore(engine::Engine& engine, ContentConfig config)
    : engine_(engine), shared_(std::make_shared<Shared>(std::move(config))) {
    PrepareImageDecoding();
    // Runs before any lookup: LoadImages joins a packed key into the resource path Decks/KEY, so a
    // key that is not a plain name must not stay in the list.
    std::erase_if(shared_->config.packedKeys, [](const std::string& key) {
        if (IsPlainName(key)) return false;
        engine::Log::Error("content: packed deck key '" + key + "' is not a plain name; left out");
        return true;
    });
    if (shared_->config.host.empty())
        engine::Log::Error("no content host: " + shared_->config.hostError);
    if (!engine.readOnly()) {
        // Files whose download or index save was cut short by the end of the last run.
        const auto& root = shared_->config.cacheRoot;
        engine::RemoveLeftoverTemps(root, {"index.json"});
        // The folder of each catalogue deck is swept with its own file names; the folder of a deck
        // no longer in the catalogue is not visited.
        for (const auto& deck : shared_->config.catalog.decks()) {
            std::vector<std::string> names;
            for (const auto& file : deck.files) names.push_back(file.name);
            engine::RemoveLeftoverTemps(root / deck.key, names);
        }
    }
}

ContentStore::~ContentStore() = default;

const ContentConfig& ContentStore::config() const { return shared_->config; }

bool ContentStore::IsPacked(std::string_view key) const {
    const auto& keys = shared_->config.packedKeys;
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool ContentStore::IsDownloadable(std::string_view key) const { return shared_->config.catalog.Find(key) != nullptr; }

// An empty host also gives true.
bool ContentStore::RequiresNetwork() const { return shared_->config.host.rfind("file://", 0) != 0; }

SizeQuery ContentStore::QueryDownloadSize(std::string_view key) {
    auto state = NewState<std::int64_t>();
    auto& loop = engine_.mainLoop();
    // Packed wins when a key is in both lists, so such a deck is not looked up or fetched.
    const CatalogDeck* deck = IsPacked(key) ? nullptr : shared_->config.catalog.Find(key);
    if (IsPacked(key)) {
        PostSuccess<std::int64_t>(loop, state, 0);
    } else if (!deck) {
        engine::Log::Error("content: " + NotInCatalogue(key));
        PostFailure(loop, state, NotInCatalogue(key), FailureKind::NotInCatalogue);
    } else {
        // The job captures `loop` by reference, so the engine's main loop must outlive it;
        // `shared` keeps `deck` valid.
        engine_.workers().Submit([shared = shared_, deck, state, &loop] {
            std::int64_t missing = 0;
            {
                // A download of the same deck holds this lock to its end, so the query waits for
                // it and then counts what is left.
                std::lock_guard lock(shared->cache.KeyLock(deck->key));
                missing = shared->cache.MissingBytes(*deck);
            }
            shared->cache.SaveIndex();
            PostSuccess(loop, state, missing);
        });
    }
    return SizeQuery(state);
}

DownloadOperation ContentStore::DownloadDependencies(std::string_view key,
                                                     std::chrono::steady_clock::time_point deadline) {
    auto state = NewState<std::monostate>();
    auto& loop = engine_.mainLoop();
    const CatalogDeck* deck = IsPacked(key) ? nullptr : shared_->config.catalog.Find(key);
    if (IsPacked(key)) {
        PostSuccess(loop, state, std::monostate{});
    } else if (!deck) {
        PostFailure(loop, state, NotInCatalogue(key), FailureKind::NotInCatalogue);
    } else if (shared_->config.host.empty()) {
        PostFailure(loop, state, std::string("no hay servidor de contenido configurado"), FailureKind::Server);
    } else {
        engine_.workers().Submit([shared = shared_, deck, state, &loop, deadline] {
            std::optional<std::string> error;
            // Right for the free-space refusal below, which sets no kind itself; DownloadDeck
            // overwrites it for its own failures.
            FailureKind kind = FailureKind::Storage;
            {
                // Held for the whole download: a second request for this deck waits, then finds
                // the files the first one stored and fetches only the rest.
                std::lock_guard lock(shared->cache.KeyLock(deck->key));
                const std::int64_t missing = shared->cache.MissingBytes(*deck);
                const auto free = FreeBytes(shared->config.cacheRoot);
                // With 20 MB free, 15 MB missing and a margin of 8 MB, 5 MB would remain, so the
                // download is refused. A complete deck passes even on a full device, and so does
                // one whose free space cannot be read.
                if (missing > 0 && free && *free - missing < shared->config.freeSpaceMargin) {
                    error = "no hay espacio libre suficiente en el dispositivo";
                } else {
                    FetchLimits limits = shared->config.limits;
                    limits.deadline = std::min(limits.deadline, deadline);
                    error = DownloadDeck(shared->cache, shared->config.host, limits, *deck, state->cancelled,
                                         &state->progress, &kind);
                }
            }
            // Saved after a failure too, so the files stored before it are on record for the next
            // check.
            shared->cache.SaveIndex();
            if (error)
                PostFailure(loop, state, std::move(*error), kind);
            else
                PostSuccess(loop, state, std::monostate{});
        });
    }
    return DownloadOperation(state);
}

namespace {

// One image of a deck decoded, on any thread. Downloaded content is verified on every read:
// the index's size and time can be faked by a file replaced behind its back, the bytes'
// digest cannot. The bytes checked are the bytes decoded; a file that fails is discarded.
SurfacePtr ReadImage(ContentCache& cache, const std::string& key, const ImageFile& file, std::string* error) {
    // Packed images have no catalogue entry: they are neither checked nor locked.
    if (!file.entry) return DecodeImage(file.path, error);
    const CatalogFile& entry = *file.entry;
    std::optional<std::string> bytes;
    {
        // Covers only the read, so jobs can hash and decode images of one deck side by side. It
        // must be released before the second lock below, as std::mutex cannot be taken twice by
        // one thread.
        std::lock_guard lock(cache.KeyLock(key));
        bytes = engine::ReadWholeFile(file.path);
        if (!bytes) {
            cache.Discard(key, entry);
            *error = "falta el archivo " + entry.name + " del tema '" + key + "'";
            return nullptr;
        }
    }
    SurfacePtr surface;
    if (static_cast<std::int64_t>(bytes->size()) == entry.size && Sha256Hex(*bytes) == entry.sha256)
        surface = DecodeImageBytes(*bytes, file.path.filename().string(), error);
    else
        *error = "el archivo " + entry.name + " del tema '" + key + "' no coincide con su suma SHA-256";
    if (!surface) {
        std::lock_guard lock(cache.KeyLock(key));
        cache.Discard(key, entry);
    }
    return surface;
}

// `surface` shrunk to fit a square of `side` pixels when it is larger (0: as it is). The
// large one is freed at once, so a deck never sits in memory at its full size.
SurfacePtr FitSquare(SurfacePtr surface, int side) {
    if (!surface || side <= 0 || (surface->w <= side && surface->h <= side)) return surface;
    // 1200 x 800 with side 600 gives scale 0.5 and 600 x 400. A very thin image such as 3000 x 2
    // would round to height 0, hence the minimum of 1.
    const double scale = static_cast<double>(side) / std::max(surface->w, surface->h);
    const int w = std::max(1, static_cast<int>(std::lround(surface->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(surface->h * scale)));
    SurfacePtr small(engine::ResizeSurface(surface.get(), w, h, SDL_PIXELFORMAT_RGBA32));
    return small ? std::move(small) : std::move(surface);
}

// How a deck's image reads its pixels again once the renderer let them go: the same checks
// as the first time.
engine::Texture::Reader Reread(std::weak_ptr<ContentCache> weak, std::string key, const ImageFile& file) {
    // A copy, since the reader can live on with its texture while `file.entry` points into the
    // catalogue, which may be gone by then.
    std::optional<CatalogFile> entry;
    if (file.entry) entry = *file.entry;
    return [weak = std::move(weak), key = std::move(key), path = file.path, entry]() -> SDL_Surface* {
        std::string error;
        SurfacePtr surface;
        if (!entry) {
            surface = DecodeImage(path, &error);
        } else if (auto cache = weak.lock()) {
            surface = ReadImage(*cache, key, ImageFile{path, &*entry}, &error);
        } else {
            error = "el contenido del tema '" + key + "' ya no está abierto";
        }
        if (!surface) engine::Log::Warning(error);
        return surface.release();
    };
}

}  // namespace

// Files are listed on the calling thread, decoded by up to four jobs and turned into textures by
// one posted step. A failure known early is still posted, so callers see it the same way as a late
// one.
ImageListLoad ContentStore::LoadImages(std::string_view key, int maxSide) {
    auto state = NewState<std::vector<engine::TexturePtr>>();
    auto& loop = engine_.mainLoop();
    auto batch = std::make_shared<DecodeBatch>();
    batch->key = std::string(key);
    batch->maxSide = std::max(0, maxSide);
    if (IsPacked(key)) {
        for (auto& path : engine_.resources().List("Decks/" + batch->key))
            if (IsPng(path)) batch->files.push_back({std::move(path), nullptr});
    } else if (const CatalogDeck* deck = shared_->config.catalog.Find(key)) {
        for (const auto& file : deck->files)
            if (IsPng(file.name)) batch->files.push_back({shared_->cache.FilePath(deck->key, file), &file});
    } else {
        PostFailure(loop, state, NotInCatalogue(key), FailureKind::NotInCatalogue);
        return ImageListLoad(state);
    }
    // With no files no job would start, and nothing would ever post a result.
    if (batch->files.empty()) {
        PostFailure(loop, state, "el tema '" + batch->key + "' no tiene imágenes", FailureKind::Damaged);
        return ImageListLoad(state);
    }

    const std::size_t count = batch->files.size();
    const unsigned jobs = static_cast<unsigned>(std::min<std::size_t>(kDecodeJobs, count));
    batch->surfaces.resize(count);
    batch->errors.resize(count);
    batch->jobsLeft.store(jobs);
    for (unsigned job = 0; job < jobs; ++job) {
        engine_.workers().Submit([shared = shared_, batch, state, job, jobs, &loop] {
            // Each job takes every `jobs`-th file: with 10 files and 4 jobs, job 1 decodes 1, 5
            // and 9.
            for (std::size_t i = job; i < batch->files.size(); i += jobs) {
                if (state->cancelled.load(std::memory_order_relaxed)) break;
                batch->surfaces[i] =
                    FitSquare(ReadImage(shared->cache, batch->key, batch->files[i], &batch->errors[i]), batch->maxSide);
            }
            // fetch_sub returns the count before the subtraction, so 1 marks the last job to
            // finish. The acquire-release order makes the surfaces and errors written by the
            // others visible to it.
            if (batch->jobsLeft.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
            shared->cache.SaveIndex();
            // The last job hands the surfaces over; the textures are made on the main thread.
            // The images keep only a weak hold on the cache they read again from.
            std::weak_ptr<ContentCache> weak(std::shared_ptr<ContentCache>(shared, &shared->cache));
            loop.Post([batch, state, weak] {
                // Walks in file order, so the error reported does not depend on which job failed
                // first, and a real error is reported before a cancellation.
                for (const auto& error : batch->errors)
                    if (!error.empty()) return state->Fail(error, FailureKind::Damaged);
                if (state->released) return;
                std::vector<engine::TexturePtr> textures;
                textures.reserve(batch->surfaces.size());
                for (std::size_t i = 0; i < batch->surfaces.size(); ++i) {
                    // With errors ruled out above, a null surface means a job stopped at the
                    // cancel flag before this file.
                    if (!batch->surfaces[i]) return state->Fail("carga cancelada", FailureKind::Cancelled);
                    const std::string name = batch->key + "/" + batch->files[i].path.stem().string();
                    // release() hands the surface to the texture, so the batch no longer frees it;
                    // the reader serves later reloads.
                    textures.push_back(std::make_shared<engine::Texture>(
                        name, batch->surfaces[i].release(), Reread(weak, batch->key, batch->files[i])));
                }
                state->Succeed(std::move(textures));
            });
        });
    }
    return ImageListLoad(state);
}

}  // namespace content
