/*
 * Drives the content manager through catalogue building, download passes, failures, restarts and
 * registration, with decks served from a loopback host. The fixture counts the manager's start and
 * completion events and captures the log, and tests step engine frames until the expected number
 * of completions has arrived. Counters, server requests and the data folder carry over a Restart,
 * so expected totals build up within a test. Most checks compare deck states, warnings and request
 * counts after a pass.
 */
#include "decks/content_manager.h"
#include "decks/deck_catalog.h"
#include "engine/core/engine.h"
#include "tests/decks/served_decks.h"
#include "tests/platform/content/loopback_http_server.h"
#include "tests/platform/content/test_content.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using decks::ContentManager;
using decks::enmDeckStatus;
using testing_support::HttpFault;

// Ends with the opening quote, so the deck key follows directly when a test builds the full
// warning.
constexpr const char* kPrefix = "No se puede descargar el tema '";

class ContentManagerTest : public decks_test::ServedDecksTest {
protected:
    // The network starts as unreachable. Tests that need downloads call Restart with "yes" first.
    void SetUp() override {
        ServeDecks();
        EngineTest::SetUp();
        Configure("no");
        tokens.push_back(ContentManager::OnDownloadInit.Add([this] { ++inits; }));
        tokens.push_back(ContentManager::OnContentDownloadCompleted.Add([this] { ++completions; }));
    }
    // The events belong to the class and not to an engine, and both listeners capture this
    // fixture, so they have to go before it does. The tokens are matched by position: 0 is the
    // start event, 1 the completion event.
    void TearDown() override {
        ContentManager::OnDownloadInit.Remove(tokens[0]);
        ContentManager::OnContentDownloadCompleted.Remove(tokens[1]);
        EngineTest::TearDown();
    }

    // A new run of the app on the same data folder.
    void Restart(const std::string& reachable) {
        // The event counters are not reset here. A test that ran one pass before a restart
        // therefore waits for completion 2 afterwards.
        StartEngine();
        Configure(reachable);
    }
    // Gives up after 2000 frames, so a pass that never ends fails the test instead of hanging it.
    // The equality also fails when more completions arrive than expected. A failed ASSERT leaves
    // just this helper, and the calling test goes on.
    void RunUntilCompletions(int count) {
        for (int i = 0; i < 2000 && completions < count; ++i) engine->Frame();
        ASSERT_EQ(completions, count);
    }
    // Starts a pass directly on the catalogue as it stands, without InitContent, and waits for one
    // completion more than there were before.
    void RunPass() {
        const int before = completions;
        auto& manager = ContentManager::Instance();
        manager.StartRoutine(manager.DescargaDecksPendientes());
        RunUntilCompletions(before + 1);
    }
    std::vector<std::string> DownloadWarnings() const {
        std::vector<std::string> out;
        // rfind with start position 0 can match only at the beginning, so warnings on other
        // subjects are left out.
        for (const auto& m : log.Messages(engine::LogLevel::Warning))
            if (m.rfind(kPrefix, 0) == 0) out.push_back(m);
        return out;
    }
    // The key has to be in the built catalogue, because Find returns null for any other and the
    // result is dereferenced at once.
    enmDeckStatus State(const std::string& key) { return ContentManager::Instance().Decks.Find(key)->Estado; }
    int CountAvailable() {
        int n = 0;
        for (const auto& d : ContentManager::Instance().Decks) n += d.Estado == enmDeckStatus::Disponible;
        return n;
    }
    const testing_support::TestDeck& Deck(const std::string& key) const {
        for (const auto& d : content)
            if (d.key == key) return d;
        // A key that is not served ends the test with an exception, since there is no deck to
        // return a reference to.
        throw std::out_of_range(key);
    }

    engine::LogCapture log;
    std::vector<engine::Event<>::Token> tokens;
    int inits = 0, completions = 0;
};

TEST_F(ContentManagerTest, TheCatalogueHoldsTheSeventeenDecksInOrder) {
    auto& manager = ContentManager::Instance();
    manager.BuildCatalogue();
    ASSERT_EQ(manager.Decks.size(), 17u);
    std::size_t i = 0;
    for (const auto& deck : manager.Decks) {
        const bool builtIn = i < decks::kBuiltInDecks.size();
        // The seven built-in decks come first, so catalogue position 7 is downloadable deck 0 and
        // position 16 is downloadable deck 9.
        EXPECT_EQ(deck.key, builtIn ? decks::kBuiltInDecks[i] : decks::kDownloadableDecks[i - 7]);
        EXPECT_EQ(deck.Estado, builtIn ? enmDeckStatus::Disponible : enmDeckStatus::DescargaPendiente) << deck.key;
        ++i;
    }
    EXPECT_EQ(decks::ToString(enmDeckStatus::DescargaPendiente), "DescargaPendiente");
    EXPECT_EQ(decks::ToString(enmDeckStatus::Disponible), "Disponible");
    // Pins the numeric values as well as the names, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(enmDeckStatus::DescargaPendiente), 1);
    EXPECT_EQ(static_cast<int>(enmDeckStatus::Disponible), 2);
}

TEST_F(ContentManagerTest, FirstRunWithoutNetworkWarnsForEveryDownloadableDeck) {
    // Samples the log at the moment the completion event is raised. It must stay false: the
    // closing "Fin" line is written after the listeners have run. The listener refers to this
    // local, so it is removed before the test ends.
    bool finWrittenBeforeCompleted = false;
    const auto token = ContentManager::OnContentDownloadCompleted.Add(
        [&] { finWrittenBeforeCompleted = log.Contains("DescargaDecksPendientes - Fin"); });
    ContentManager::Instance().InitContent();
    RunUntilCompletions(1);
    ContentManager::OnContentDownloadCompleted.Remove(token);

    const auto warnings = DownloadWarnings();
    ASSERT_EQ(warnings.size(), 10u);
    // Warnings come in catalogue order, one for each downloadable deck, and the seven built-in
    // decks give none.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(warnings[i], kPrefix + std::string(decks::kDownloadableDecks[i]) + "' - no hay internet");
    EXPECT_EQ(CountAvailable(), 7);
    EXPECT_EQ(State("c_ropa"), enmDeckStatus::DescargaPendiente);
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(finWrittenBeforeCompleted);
    const auto info = log.Messages(engine::LogLevel::Info);
    EXPECT_EQ(std::count(info.begin(), info.end(), "DescargaDecksPendientes - Inicio"), 1);
    EXPECT_EQ(info.back(), "DescargaDecksPendientes - Fin");
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(ContentManagerTest, ARunAfterEverythingWasFetchedUsesNoNetwork) {
    Restart("yes");
    ContentManager::Instance().InitContent();
    RunUntilCompletions(1);
    EXPECT_EQ(CountAvailable(), 17);
    EXPECT_TRUE(DownloadWarnings().empty());
    // With nothing cached, the announced size is the sum of all the deck's files. The
    // truncated-file test below shows the other case.
    EXPECT_TRUE(log.Contains("Descargando tema 'c_ropa' tamaño: " + std::to_string(Deck("c_ropa").Size())));
    EXPECT_TRUE(log.Contains("Descargando tema 'c_retro' tamaño: " + std::to_string(Deck("c_retro").Size())));
    const int fetched = server.requests();
    EXPECT_EQ(fetched, 20);

    // With the network off, 17 available decks can come only from the files that the first run
    // left on disk.
    Restart("no");
    log.Clear();
    ContentManager::Instance().InitContent();
    RunUntilCompletions(2);
    EXPECT_EQ(CountAvailable(), 17);
    EXPECT_TRUE(DownloadWarnings().empty());
    EXPECT_FALSE(log.Contains("Descargando tema"));
    EXPECT_EQ(server.requests(), fetched);
}

TEST_F(ContentManagerTest, AFailedDownloadStaysPendingUntilTheNextPassFetchesIt) {
    const struct {
        HttpFault fault;
        const char* warning;
    } cases[] = {
        {HttpFault::NotFound, "No se puede descargar el tema 'c_ropa' - 01.png: el servidor respondió HTTP 404"},
        {HttpFault::WrongBytes,
         "No se puede descargar el tema 'c_ropa' - 01.png: el contenido no coincide con su suma SHA-256"},
        {HttpFault::DropMidBody, "No se puede descargar el tema 'c_ropa' - 01.png: se cortó la conexión"},
        {HttpFault::Stall, "No se puede descargar el tema 'c_ropa' - 01.png: se agotó el tiempo de espera"},
    };
    // Running total of completions over all cases. Each case adds two: the failing pass, then the
    // one that repairs it.
    int passes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        // Drops what earlier cases fetched, so each case starts with every downloadable deck still
        // to fetch.
        std::filesystem::remove_all(dir.path() / "content");
        Restart("yes");
        log.Clear();
        server.SetFault("/c_ropa/01.png", c.fault, 2500);
        ContentManager::Instance().InitContent();
        RunUntilCompletions(++passes);
        EXPECT_EQ(DownloadWarnings(), std::vector<std::string>{c.warning});
        EXPECT_EQ(State("c_ropa"), enmDeckStatus::DescargaPendiente);
        // One bad file holds back its own deck and no other: 17 minus c_ropa leaves 16.
        EXPECT_EQ(CountAvailable(), 16);
        // A failed transfer may leave neither a file under its final name nor a temporary one, or
        // a later run could take partial data for a finished download.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "content" / "c_ropa" / "01.png"));
        EXPECT_TRUE(testing_support::TempFilesUnder(dir.path() / "content").empty());

        server.ClearFaults();
        // Taken after the failing pass, so the difference counts the second pass alone. The deck's
        // other file was kept and is not asked for again.
        const auto paths = server.paths().size();
        RunPass();
        ++passes;
        EXPECT_EQ(State("c_ropa"), enmDeckStatus::Disponible);
        EXPECT_EQ(CountAvailable(), 17);
        ASSERT_EQ(server.paths().size(), paths + 1);  // only the missing file
        EXPECT_EQ(server.paths().back(), "/c_ropa/01.png");
    }
}

// A host that keeps every file just alive cannot hold a pass for long: once the pass's time
// is up, every deck still to fetch stays pending with a warning, and the pass ends.
TEST_F(ContentManagerTest, APassEndsAtItsTimeLimit) {
    Restart("yes");
    // Set after Restart, which brings up a new engine. The stall and file limits are far above the
    // pass limit of 1 second, so neither of them can be what ends the pass.
    ASSERT_TRUE(engine->settings().Set("content.pass_timeout_seconds", 1.0));
    ASSERT_TRUE(engine->settings().Set("content.stall_timeout_seconds", 60.0));
    ASSERT_TRUE(engine->settings().Set("content.file_timeout_seconds", 120.0));
    for (const auto& deck : content)
        for (const auto& [name, bytes] : deck.files) server.SetFault("/" + deck.key + "/" + name, HttpFault::Drip, 20);
    log.Clear();
    const auto started = std::chrono::steady_clock::now();
    ContentManager::Instance().InitContent();
    RunUntilCompletions(1);
    // Measured in real time. The 5 seconds leave room for a slow machine and are still far below
    // the 60 and 120 second limits.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(CountAvailable(), 7);
    const auto warnings = DownloadWarnings();
    ASSERT_EQ(warnings.size(), 10u);
    // This warning names no file, unlike those for a single failed transfer, because the time
    // limit belongs to the whole pass.
    EXPECT_EQ(warnings.back(), "No se puede descargar el tema 'c_retro' - se agotó el tiempo de la descarga");
}

TEST_F(ContentManagerTest, ATruncatedCachedFileIsFetchedAgain) {
    Restart("yes");
    ContentManager::Instance().InitContent();
    RunUntilCompletions(1);
    const auto file = dir.path() / "content" / "c_cocina" / "00.png";
    // Cuts the file to 7 bytes while its name stays in place, so a check for mere existence would
    // accept it.
    std::filesystem::resize_file(file, 7);

    Restart("yes");
    log.Clear();
    const int before = server.requests();
    ContentManager::Instance().InitContent();
    RunUntilCompletions(2);
    // The announced size covers just what has to be fetched: the one damaged file, not the whole
    // deck. That matches the single extra request below.
    const auto size = Deck("c_cocina").files[0].second.size();
    EXPECT_TRUE(log.Contains("Descargando tema 'c_cocina' tamaño: " + std::to_string(size)));
    EXPECT_EQ(server.requests(), before + 1);
    EXPECT_EQ(testing_support::ReadFile(file), Deck("c_cocina").files[0].second);
    EXPECT_EQ(CountAvailable(), 17);
}

TEST_F(ContentManagerTest, AListenerAddedDuringAPassHearsOnlyItsEnd) {
    auto& manager = ContentManager::Instance();
    manager.InitContent();
    int lateInits = 0, lateCompletions = 0;
    // InitContent has already raised the start event when it returns, so this listener is too late
    // for it. The completion event comes in a later frame and is heard.
    const auto a = ContentManager::OnDownloadInit.Add([&] { ++lateInits; });
    const auto b = ContentManager::OnContentDownloadCompleted.Add([&] { ++lateCompletions; });
    RunUntilCompletions(1);
    ContentManager::OnDownloadInit.Remove(a);
    ContentManager::OnContentDownloadCompleted.Remove(b);
    EXPECT_EQ(lateInits, 0);
    EXPECT_EQ(lateCompletions, 1);
}

// The no-internet panel's retry awaits a pass inside its own routine.
class RetryPanel : public engine::Component {
public:
    // Copies the counter at the moment of resuming, which shows whether the completion event came
    // before the awaiting routine went on. Both references are kept across the suspension, so the
    // manager and the counter must outlive the routine.
    engine::Routine Retry(ContentManager& manager, const int& completions) {
        co_await manager.DescargaDecksPendientes();
        completionsWhenResumed = completions;
        resumed = true;
    }
    bool resumed = false;
    int completionsWhenResumed = -1;
};

TEST_F(ContentManagerTest, APassRunsNestedInAnotherRoutine) {
    Restart("yes");
    auto& manager = ContentManager::Instance();
    manager.BuildCatalogue();
    RetryPanel* panel = nullptr;
    OpenScreen("NoInternet", [&](engine::Node& root) { panel = &root.CreateChild("Panel").AddComponent<RetryPanel>(); });
    ASSERT_NE(panel, nullptr);
    panel->StartRoutine(panel->Retry(manager, completions));
    // StartRoutine returns while the pass is still under way, so the code after co_await cannot
    // have run yet.
    EXPECT_FALSE(panel->resumed);
    RunUntilCompletions(1);
    // One more frame gives the outer routine its turn after the pass has ended.
    RunFrames(1);
    EXPECT_TRUE(panel->resumed);
    EXPECT_EQ(panel->completionsWhenResumed, 1);
    EXPECT_EQ(CountAvailable(), 17);
}

TEST_F(ContentManagerTest, TwoPassesInFlightBothEndAndFetchEachFileOnce) {
    Restart("yes");
    auto& manager = ContentManager::Instance();
    manager.InitContent();
    manager.StartRoutine(manager.DescargaDecksPendientes());
    RunUntilCompletions(2);
    // Each pass raises its own start and completion event even though they overlap.
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(CountAvailable(), 17);
    EXPECT_TRUE(DownloadWarnings().empty());
    // Ten decks of two files make 20, the same as for one pass, so the overlapping pass causes no
    // second request for a file.
    EXPECT_EQ(server.requests(), 20);
}

TEST_F(ContentManagerTest, RebuildingTheCatalogueDuringAPassIsHarmless) {
    Restart("yes");
    auto& manager = ContentManager::Instance();
    manager.InitContent();
    // A few frames put the first pass in the middle of its work before InitContent is called
    // again.
    RunFrames(3);
    manager.InitContent();
    RunUntilCompletions(2);
    // Still 17 and not 34: building again replaces the entries instead of adding to them.
    EXPECT_EQ(manager.Decks.size(), 17u);
    EXPECT_EQ(CountAvailable(), 17);
}

TEST_F(ContentManagerTest, KeysCompareExactly) {
    auto& manager = ContentManager::Instance();
    manager.BuildCatalogue();
    EXPECT_TRUE(manager.Decks.Contains("c_animales_marinos"));
    // Covers upper case, mixed case, a space at either end, a key cut short and a word without the
    // prefix. Lookup must neither trim nor fold case.
    for (const char* key : {"C_ROPA", "c_Ropa", "c_ropa ", " c_ropa", "c_rop", "Animales"}) {
        EXPECT_EQ(manager.Decks.Find(key), nullptr) << key;
        EXPECT_FALSE(decks::IsDeckKey(key)) << key;
    }
    // Checked at compile time, so IsDeckKey has to stay usable in constant expressions.
    static_assert(decks::IsDeckKey("c_vehiculos") && decks::IsDeckKey("c_retro") && !decks::IsDeckKey("C_RETRO"));
    // An unknown key is reported through the operation's status within a few frames, and without
    // asking the server.
    auto images = manager.content().LoadImages("C_ROPA");
    for (int i = 0; i < 10 && !images.done(); ++i) engine->Frame();
    EXPECT_EQ(images.status(), content::OperationStatus::Failed);
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(ContentManagerTest, InstanceMakesOneContainerAndALaterManagerRemovesItself) {
    // Registered only looks, while Instance creates a manager when there is none. That is why this
    // check comes before the first Instance call.
    EXPECT_EQ(ContentManager::Registered(), nullptr);
    auto& first = ContentManager::Instance();
    EXPECT_EQ(&ContentManager::Instance(), &first);
    EXPECT_EQ(first.node().name(), "ContentManagerContainer");
    int containers = 0;
    for (std::size_t i = 0; i < engine->persistentRoot().childCount(); ++i)
        containers += engine->persistentRoot().child(i)->name() == "ContentManagerContainer";
    EXPECT_EQ(containers, 1);

    // The first manager to register wins. The later one is gone after a frame together with its
    // node, and the registration does not change.
    OpenScreen("Later", [](engine::Node& root) { root.CreateChild("OtroManager").AddComponent<ContentManager>(); });
    RunFrames(1);
    EXPECT_EQ(engine->FindNode("OtroManager"), nullptr);
    EXPECT_EQ(ContentManager::Registered(), &first);
    EXPECT_EQ(&ContentManager::Instance(), &first);
}

TEST_F(ContentManagerTest, AManagerOnTheFirstScreenIsFoundAndOutlivesIt) {
    OpenScreen("First", [](engine::Node& root) { root.CreateChild("Managers").AddComponent<ContentManager>(); });
    ContentManager* onScreen = ContentManager::Registered();
    ASSERT_NE(onScreen, nullptr);
    EXPECT_EQ(&ContentManager::Instance(), onScreen);
    // Changing screens must not take the manager along. Its node can still be found afterwards,
    // and the pointer taken on the first screen is still the registered one.
    OpenScreen("Second", [](engine::Node&) {});
    EXPECT_EQ(ContentManager::Registered(), onScreen);
    EXPECT_NE(engine->FindNode("Managers"), nullptr);
}

}  // namespace
