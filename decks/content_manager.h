#pragma once
#include "decks/deck_map.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "platform/content/content_store.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace decks {

/// How far one download pass has got, for a panel that shows it while the player waits.
/// Counts cover the decks that were pending when the pass began; bytes are their files as
/// the content catalogue lists them, those already on the device counting as done.
struct DownloadProgress {
    int decksTotal = 0;
    int decksDone = 0;  ///< walked so far, whatever the outcome
    std::int64_t bytesTotal = 0;
    std::int64_t bytesDone = 0;
    bool finished = false;

    /// 0..1 of the bytes (of the decks when no size is known); 1 once finished.
    float Fraction() const;
};

/// How far a running pass has got towards one pending deck, for a game waiting for it.
struct EsperaTema {
    float fraccion = 0;  ///< 0..1 of the bytes the pass fetches up to and including this deck
    int temasAntes = 0;  ///< decks the pass still walks before this one
};

/// Listener types of the two download notifications.
using ContentDownloadInit = engine::Event<>::Listener;
using ContentDownloadCompleted = engine::Event<>::Listener;

/// The deck catalogue and the download passes. Long-lived: `Instance()` returns the
/// registered manager, else one found on the open screens, else a new one on a node named
/// "ContentManagerContainer"; a second manager that comes into being destroys its node.
///
/// Level controllers load a deck's images with `Instance().content().LoadImages(key)` and,
/// when that fails, read `Instance().Decks.Find(key)->Estado`.
class ContentManager : public engine::Component {
public:
    static ContentManager& Instance();
    static ContentManager* Registered();

    /// Raised at the start of every download pass (not raised without listeners).
    static inline engine::Event<> OnDownloadInit;
    /// Raised at the end of every download pass.
    static inline engine::Event<> OnContentDownloadCompleted;

    /// Every deck in catalogue order: the seven packed ones `Disponible`, the ten
    /// downloadable ones `DescargaPendiente` until a pass finds them on the device.
    DeckMap Decks;

    /// Builds the catalogue (replacing an earlier one) and starts `InitAsync` on this manager;
    /// returns at once.
    void InitContent();
    /// One download pass to its end.
    engine::Routine InitAsync();
    /// One download pass over the catalogue, deck after deck; run it on its own or await it
    /// inside another routine. Several passes may run at once.
    engine::Routine DescargaDecksPendientes();
    /// The same pass, reporting how far it has got in `progress` (may be null).
    engine::Routine DescargaDecksPendientes(std::shared_ptr<DownloadProgress> progress);
    /// Whether a pass could fetch now: always with a local-folder host, else when the
    /// platform reports a reachable network.
    bool RedDisponible();
    /// Starts one pass on this manager (it outlives the screen that asks) and returns.
    void IniciarDescargas();

    /// A running pass has still to fetch this pending deck (it may be fetching it now):
    /// how far it has got. Nothing for a deck no running pass will fetch.
    std::optional<EsperaTema> Espera(const std::string& key) const;
    /// Why the last pass that tried this deck left it pending: `Network` with no network,
    /// else the download's failure; `None` when no pass tried it or one fetched it.
    content::FailureKind UltimoFallo(const std::string& key) const;

    /// The catalogue as `InitContent` builds it, without starting a pass.
    void BuildCatalogue();
    /// The downloadable-content system (made on first use from the settings).
    content::ContentStore& content();

    void ExposeState(nlohmann::json& state) const override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // One pass while it runs: the decks pending at its start, in catalogue order, with their
    // bytes in the catalogue and those done so far.
    struct Pase {
        std::vector<std::string> keys;
        std::vector<std::int64_t> bytes, hechos;
        std::size_t actual = 0;  // index of the deck being walked; keys.size() once all are
    };
    // Ends the pass's entry with the pass's routine, however the routine ends.
    struct RegistroPase;

    std::unique_ptr<content::ContentStore> content_;
    std::list<std::shared_ptr<Pase>> pases_;
    std::map<std::string, content::FailureKind> fallos_;
};

}  // namespace decks
