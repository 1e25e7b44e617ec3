/*
 * Keeps the catalogue of decks and fetches the content of those not yet on the device. One manager
 * registers itself and survives scene changes; InitContent rebuilds the catalogue and starts a
 * pass, a coroutine that takes the pending decks in turn, checks their size and downloads what is
 * missing. Each running pass is listed in `pases_`, from which Espera works out how far off a deck
 * is, while `fallos_` keeps the last failure for each deck. After a wait the pass must check that
 * the manager still exists and look its deck up again.
 */
#include "decks/content_manager.h"

#include "decks/deck_catalog.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/net/reachability.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace decks {
namespace {
ContentManager* registered = nullptr;

std::string Warning(const std::string& key, const std::string& reason) {
    return "No se puede descargar el tema '" + key + "' - " + reason;
}
}  // namespace

ContentManager* ContentManager::Registered() { return registered; }

// Uses the registered manager, then one already in the engine that has not registered yet, and
// only then creates one. Registered() does not create, which suits callers that only want to know
// whether it is there.
ContentManager& ContentManager::Instance() {
    if (registered) return *registered;
    auto& eng = engine::Engine::Current();
    if (auto* found = eng.FindComponent<ContentManager>()) return *found;
    auto& node = eng.persistentRoot().CreateChild("ContentManagerContainer");
    return node.AddComponent<ContentManager>();
}

void ContentManager::Awake() {
    // The first manager wins: a second one destroys its own node and does not register.
    if (registered && registered != this) {
        node().Destroy();
        return;
    }
    registered = this;
    engine().DontDestroyOnLoad(node());
}

void ContentManager::OnDestroy() {
    // The comparison keeps a discarded duplicate from clearing the registration of the real
    // manager.
    if (registered == this) registered = nullptr;
}

content::ContentStore& ContentManager::content() {
    // Created on first use; the built-in decks are passed to its configuration as packed content.
    if (!content_) {
        std::vector<std::string> packed(kBuiltInDecks.begin(), kBuiltInDecks.end());
        content_ = std::make_unique<content::ContentStore>(
            engine(), content::ContentConfig::FromEngine(engine(), std::move(packed)));
    }
    return *content_;
}

void ContentManager::BuildCatalogue() {
    // Replaces the whole map, so earlier pointers into it must not be used afterwards, and
    // downloadable decks count as pending again until a pass has checked their size.
    Decks = DeckMap();
    for (const auto key : kBuiltInDecks) Decks.Add(std::string(key), enmDeckStatus::Disponible);
    for (const auto key : kDownloadableDecks) Decks.Add(std::string(key), enmDeckStatus::DescargaPendiente);
}

void ContentManager::InitContent() {
    BuildCatalogue();
    StartRoutine(InitAsync());
}

engine::Routine ContentManager::InitAsync() { co_await DescargaDecksPendientes(); }

engine::Routine ContentManager::DescargaDecksPendientes() { return DescargaDecksPendientes(nullptr); }

bool ContentManager::RedDisponible() {
    // The network is probed only when the content source needs it.
    return !content().RequiresNetwork() || net::IsNetworkReachable(engine::Engine::Current().settings());
}

void ContentManager::IniciarDescargas() { StartRoutine(DescargaDecksPendientes()); }

// Takes the pass off the list when the coroutine ends, early exits included. It holds a Ref
// because the manager may be gone by then.
struct ContentManager::RegistroPase {
    engine::Ref<ContentManager> manager;
    std::shared_ptr<Pase> pase;
    ~RegistroPase() {
        if (ContentManager* m = manager.get()) m->pases_.remove(pase);
    }
};

// Gives nothing when the deck is not pending or no running pass still has it ahead; otherwise how
// many decks come first and the share done of all bytes up to and including this one. With sizes
// 100 and 300, the first deck finished and 50 bytes of the second present, the second reads 0
// decks before it and 150/400 = 0.375.
std::optional<EsperaTema> ContentManager::Espera(const std::string& key) const {
    const DeckData* deck = Decks.Find(key);
    if (!deck || deck->Estado != enmDeckStatus::DescargaPendiente) return std::nullopt;
    std::optional<EsperaTema> best;
    for (const auto& pase : pases_) {
        const auto at = std::find(pase->keys.begin(), pase->keys.end(), key);
        if (at == pase->keys.end()) continue;
        const auto k = static_cast<std::size_t>(at - pase->keys.begin());
        if (k < pase->actual) continue;  // walked already
        std::int64_t total = 0, hechos = 0;
        for (std::size_t j = 0; j <= k; ++j) {
            total += pase->bytes[j];
            hechos += pase->hechos[j];
        }
        EsperaTema espera;
        espera.temasAntes = static_cast<int>(k - pase->actual);
        // Without known sizes the decks are counted instead: one deck passed and the wanted one
        // third in line gives 1/3.
        espera.fraccion = total > 0 ? std::clamp(static_cast<float>(hechos) / static_cast<float>(total), 0.0f, 1.0f)
                                    : static_cast<float>(pase->actual) / static_cast<float>(k + 1);
        // Two passes may both have it ahead: the one nearer to it tells.
        if (!best || espera.temasAntes < best->temasAntes) best = espera;
    }
    return best;
}

content::FailureKind ContentManager::UltimoFallo(const std::string& key) const {
    const auto it = fallos_.find(key);
    return it == fallos_.end() ? content::FailureKind::None : it->second;
}

float DownloadProgress::Fraction() const {
    if (finished) return 1.0f;
    // Bytes are preferred, and the clamp keeps the value within 0 to 1 if they disagree with the
    // catalogue's total. Without a total, finished decks are counted, so 1 of 4 gives 0.25.
    if (bytesTotal > 0) return std::clamp(static_cast<float>(bytesDone) / static_cast<float>(bytesTotal), 0.0f, 1.0f);
    return decksTotal > 0 ? static_cast<float>(decksDone) / static_cast<float>(decksTotal) : 0.0f;
}

// Walks the pending decks one at a time; a failed deck does not stop the rest. `progress` may be
// null, and taking it by value keeps it alive across the waits.
engine::Routine ContentManager::DescargaDecksPendientes(std::shared_ptr<DownloadProgress> progress) {
    // The pass may run inside another component's routine: stop if this manager goes away.
    const engine::Ref<ContentManager> self(this);
    OnDownloadInit.Raise();
    engine::Log::Info("DescargaDecksPendientes - Inicio");

    // Walk a copy of the keys and look each entry up again after every wait, so a catalogue
    // rebuilt meanwhile never leaves the pass holding a stale entry.
    std::vector<std::string> keys;
    for (const auto& deck : Decks) keys.push_back(deck.key);

    const auto catalogueBytes = [this](const std::string& key) -> std::int64_t {
        const content::CatalogDeck* listed = content().config().catalog.Find(key);
        return listed ? listed->TotalSize() : 0;
    };
    if (progress) {
        *progress = DownloadProgress{};
        for (const auto& deck : Decks) {
            if (deck.Estado != enmDeckStatus::DescargaPendiente) continue;
            ++progress->decksTotal;
            progress->bytesTotal += catalogueBytes(deck.key);
        }
    }
    // Games waiting for a deck read how far this pass has got towards it.
    auto pase = std::make_shared<Pase>();
    for (const auto& deck : Decks) {
        if (deck.Estado != enmDeckStatus::DescargaPendiente) continue;
        pase->keys.push_back(deck.key);
        pase->bytes.push_back(catalogueBytes(deck.key));
    }
    // keys, bytes and hechos run in parallel by index and keep their length from here on, which is
    // what lets enCurso hand out a pointer into hechos.
    pase->hechos.assign(pase->keys.size(), 0);
    pases_.push_back(pase);
    const RegistroPase registro{self, pase};
    // Marks the walk past `key`: whatever came of it, this pass will not fetch it again.
    const auto pasado = [&pase](const std::string& key) {
        const auto at = std::find(pase->keys.begin(), pase->keys.end(), key);
        if (at == pase->keys.end()) return;
        const auto k = static_cast<std::size_t>(at - pase->keys.begin());
        // Counted in full even after a failure, so the wait shown for later decks moves on. The
        // max below keeps the position from going backwards.
        pase->hechos[k] = pase->bytes[k];
        pase->actual = std::max(pase->actual, k + 1);
    };
    const auto enCurso = [&pase](const std::string& key) -> std::int64_t* {
        const auto at = std::find(pase->keys.begin(), pase->keys.end(), key);
        if (at == pase->keys.end()) return nullptr;
        pase->actual = static_cast<std::size_t>(at - pase->keys.begin());
        return &pase->hechos[pase->actual];
    };

    // A pass ends in bounded time even against a host that keeps every file just alive.
    const double passLimit = engine::Engine::Current().settings().GetDouble("content.pass_timeout_seconds");
    // A limit of zero or less means no deadline.
    const auto deadline = passLimit > 0 ? std::chrono::steady_clock::now() +
                                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(passLimit))
                                        : std::chrono::steady_clock::time_point::max();

    for (const std::string& key : keys) {
        const DeckData* entry = Decks.Find(key);
        if (!entry || entry->Estado != enmDeckStatus::DescargaPendiente) {
            pasado(key);
            continue;
        }
        std::int64_t* hecho = enCurso(key);

        content::SizeQuery size = content().QueryDownloadSize(key);
        while (!size.done()) co_await engine::NextFrame();
        // Once the manager is gone none of its members may be touched, so the pass leaves without
        // raising the completed event.
        if (!self) co_return;
        DeckData* deck = Decks.Find(key);
        if (!deck) continue;

        const std::int64_t bytes = size.result();
        // What is on the device already counts as done; the download adds what it verifies.
        const std::int64_t missing = std::max<std::int64_t>(0, bytes);
        // What the catalogue lists minus what is missing is already here: 100 listed and 30
        // missing gives 70 present, and the download then adds up to 30. The clamp covers a deck
        // the catalogue does not list.
        const std::int64_t present = std::max<std::int64_t>(0, catalogueBytes(key) - missing);
        const std::int64_t doneBefore = progress ? progress->bytesDone + present : 0;
        if (progress) progress->bytesDone = doneBefore;
        if (hecho) *hecho = present;
        if (bytes <= 0) {
            deck->Estado = enmDeckStatus::Disponible;
            fallos_.erase(key);
        } else {
            deck->Estado = enmDeckStatus::DescargaPendiente;
            // Past the deadline nothing more is downloaded, but the remaining decks still get
            // their size check, so those already complete become Disponible.
            if (std::chrono::steady_clock::now() >= deadline) {
                engine::Log::Warning(Warning(key, "se agotó el tiempo de la descarga"));
                fallos_[key] = content::FailureKind::Network;
            } else if (RedDisponible()) {
                engine::Log::Info("Descargando tema '" + key + "' tamaño: " + std::to_string(bytes));
                content::DownloadOperation download = content().DownloadDependencies(key, deadline);
                while (!download.done()) {
                    if (progress) progress->bytesDone = doneBefore + std::min(download.progress(), missing);
                    if (hecho) *hecho = present + std::min(download.progress(), missing);
                    co_await engine::NextFrame();
                }
                if (!self) co_return;
                if (progress) progress->bytesDone = doneBefore + std::min(download.progress(), missing);
                if (download.status() == content::OperationStatus::Succeeded) {
                    // Looked up afresh, since the catalogue may have been rebuilt during the
                    // download and `deck` could be stale.
                    if (DeckData* fetched = Decks.Find(key)) fetched->Estado = enmDeckStatus::Disponible;
                    fallos_.erase(key);
                } else if (download.status() == content::OperationStatus::Failed) {
                    engine::Log::Warning(Warning(key, download.error()));
                    const content::FailureKind kind = download.failure();
                    // A failure that names no kind is stored as Server, so that UltimoFallo does
                    // not answer None for it.
                    fallos_[key] = kind == content::FailureKind::None ? content::FailureKind::Server : kind;
                }
                download.Release();
            } else {
                engine::Log::Warning(Warning(key, "no hay internet"));
                fallos_[key] = content::FailureKind::Network;
            }
        }
        size.Release();
        pasado(key);
        if (progress) ++progress->decksDone;
    }

    // Set before the event, so a listener that reads the progress already sees it complete. The
    // event marks the end of the walk, not success: decks may still be pending.
    if (progress) progress->finished = true;
    OnContentDownloadCompleted.Raise();
    engine::Log::Info("DescargaDecksPendientes - Fin");
}

void ContentManager::ExposeState(nlohmann::json& state) const {
    nlohmann::json decks = nlohmann::json::array();
    for (const auto& deck : Decks) decks.push_back({{"key", deck.key}, {"Estado", std::string(ToString(deck.Estado))}});
    state["Decks"] = std::move(decks);
}

}  // namespace decks
