/*
 * Runs the deck content commands without a window by driving a headless engine frame by frame
 * until a routine reports that it is done. "status" only asks for download sizes and prints each
 * deck's state; "sync" runs a full download pass and succeeds when no deck is left pending.
 */
#include "decks/content_commands.h"

#include "decks/content_manager.h"
#include "decks/deck_catalog.h"

#include <ostream>

namespace decks {
namespace {

// The first half of a download pass: a deck whose content is all on the device is Disponible.
engine::Routine CheckDownloadSizes(ContentManager& manager, bool& finished) {
    // Built-in decks start as Disponible and are skipped; only pending ones are queried, one after
    // another.
    for (auto& deck : manager.Decks) {
        if (deck.Estado != enmDeckStatus::DescargaPendiente) continue;
        content::SizeQuery size = manager.content().QueryDownloadSize(deck.key);
        while (!size.done()) co_await engine::NextFrame();
        if (size.result() <= 0) deck.Estado = enmDeckStatus::Disponible;
        size.Release();
    }
    finished = true;
}

}  // namespace

int RunContentCommand(const std::string& verb, engine::EngineOptions options, std::ostream& out, std::ostream& err) {
    if (verb != "status" && verb != "sync") {
        err << "gemelas: unknown command 'content " << verb << "' (use content status or content sync)\n";
        return 2;
    }
    std::string error;
    auto eng = engine::Engine::Create(std::move(options), std::make_unique<engine::HeadlessBackend>(), &error);
    if (!eng) {
        err << "gemelas: " << error << '\n';
        return 2;
    }
    ContentManager& manager = ContentManager::Instance();
    bool finished = false;
    if (verb == "status") {
        manager.BuildCatalogue();
        manager.StartRoutine(CheckDownloadSizes(manager, finished));
    } else {
        // Added before InitContent, so a completion raised while the pass starts is not missed.
        // The handler refers to a local variable, which is why it is removed once the wait ends.
        const auto token = ContentManager::OnContentDownloadCompleted.Add([&finished] { finished = true; });
        manager.InitContent();
        while (!finished && ContentManager::Registered()) eng->Frame();
        ContentManager::OnContentDownloadCompleted.Remove(token);
    }
    while (!finished && ContentManager::Registered()) eng->Frame();
    // The wait also ends when the manager is destroyed, since OnDestroy clears what Registered()
    // returns; otherwise the loop would spin for ever.
    if (verb == "status")
        for (const auto& deck : manager.Decks) out << deck.key << ' ' << ToString(deck.Estado) << '\n';
    out.flush();
    if (verb == "status") return 0;
    // A pass that left decks to fetch did not do its job: say which, and fail.
    std::string pending;
    int count = 0;
    for (const auto& deck : manager.Decks) {
        if (deck.Estado != enmDeckStatus::DescargaPendiente) continue;
        // The post-increment yields 0 for the first key, so the separator appears only between
        // keys.
        pending += (count++ ? ", " : "") + deck.key;
    }
    if (count == 0) return 0;
    err << "gemelas: content sync: " << count << " of " << kDownloadableDecks.size()
        << " downloadable decks still pending (" << pending << "); the reasons are in the log\n";
    return 1;
}

}  // namespace decks
