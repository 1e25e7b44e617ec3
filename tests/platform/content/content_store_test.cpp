/*
 * Runs the content store against a loopback HTTP server, or a local folder, and checks sizes,
 * downloads and image loads from end to end. Operations are asynchronous: a test starts one, turns
 * engine frames until it is done, then reads its status, error and result. The server can be told
 * to misbehave for one path, and it records its requests, which shows what was fetched and what
 * came from the cache. Stores built one after another share the same cache folder, so a new store
 * acts as a restart. The later tests add a packed deck and follow image files through
 * verification, decoding and release.
 */
#include "engine/core/log.h"
#include "platform/content/content_host.h"
#include "platform/content/content_store.h"
#include "platform/content/image_decoder.h"
#include "platform/content/png_structure.h"
#include "platform/content/sha256.h"
#include "tests/platform/content/loopback_http_server.h"
#include "tests/platform/content/test_content.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

using content::OperationStatus;
using testing_support::HttpFault;

// Offers two downloadable decks, d_uno with three files and d_dos with two, and one packed key
// that is not in the catalogue.
class ContentStoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const auto& d : {uno, dos})
            for (const auto& [name, bytes] : d.files) server.Put("/" + d.key + "/" + name, bytes);
        // Comes last, because the store needs the running engine and the server's address.
        store = MakeStore(server.base());
    }
    void TearDown() override {
        // The store was given a reference to the engine, so it has to go before the engine is torn
        // down.
        store.reset();
        EngineTest::TearDown();
    }

    // Builds a store over the same cache folder each time. It begins with what is on disk, not
    // with what an earlier store held in memory.
    std::unique_ptr<content::ContentStore> MakeStore(const std::string& host) {
        content::ContentConfig config;
        config.host = host;
        config.cacheRoot = cache();
        config.packedKeys = {"p_pack"};
        config.catalog = *content::Catalog::Parse(testing_support::CatalogJson({uno, dos}), nullptr);
        // In seconds: connecting 2, stall window 1, one whole file 4. They are short so that the
        // failure tests end quickly, and the time bounds in those tests depend on them.
        config.limits = {2.0, 1.0, 4.0};
        return std::make_unique<content::ContentStore>(*engine, std::move(config));
    }
    std::filesystem::path cache() const { return dir.path() / "content"; }

    // Turns at most 300 frames, so an operation that hangs fails the test instead of blocking it.
    // The ASSERT leaves only this helper; the calling test goes on.
    template <class T>
    void Wait(content::Operation<T>& op) {
        for (int i = 0; i < 300 && !op.done(); ++i) engine->Frame();
        ASSERT_TRUE(op.done());
    }
    // A failed query also gives 0, so where failure matters the test has to look at the status as
    // well.
    std::int64_t Size(const std::string& key) {
        auto op = store->QueryDownloadSize(key);
        Wait(op);
        return op.result();
    }
    OperationStatus Download(const std::string& key, std::string* error = nullptr) {
        auto op = store->DownloadDependencies(key);
        Wait(op);
        // Error and status are copied before Release, after which the handle reports None.
        if (error) *error = op.error();
        const auto status = op.status();
        op.Release();
        return status;
    }

    testing_support::TestDeck uno = testing_support::MakeTestDeck("d_uno", 3);
    testing_support::TestDeck dos = testing_support::MakeTestDeck("d_dos", 2);
    testing_support::LoopbackHttpServer server;
    std::unique_ptr<content::ContentStore> store;
};

TEST_F(ContentStoreTest, DownloadSizeIsWhatIsNotCachedAndZeroOnceFetched) {
    EXPECT_EQ(Size("d_uno"), uno.Size());
    EXPECT_EQ(Size("d_dos"), dos.Size());
    // A packed key needs no download, so its size is zero even with an empty cache.
    EXPECT_EQ(Size("p_pack"), 0);
    EXPECT_EQ(server.requests(), 0);  // known without the network

    EXPECT_EQ(Download("d_uno"), OperationStatus::Succeeded);
    EXPECT_EQ(server.requests(), 3);
    EXPECT_EQ(Size("d_uno"), 0);
    EXPECT_EQ(Size("d_dos"), dos.Size());
    EXPECT_EQ(testing_support::ReadFile(cache() / "d_uno" / "01.png"), uno.files[1].second);

    // Everything cached: a second download fetches nothing.
    EXPECT_EQ(Download("d_uno"), OperationStatus::Succeeded);
    EXPECT_EQ(server.requests(), 3);
}

TEST_F(ContentStoreTest, SizeSurvivesARestartAndNoticesADamagedFile) {
    ASSERT_EQ(Download("d_uno"), OperationStatus::Succeeded);
    // The new store has only the saved index and the files to go by.
    store = MakeStore(server.base());
    EXPECT_EQ(Size("d_uno"), 0);

    // Cut short, as a crash during a copy would leave it.
    const auto file = cache() / "d_uno" / "02.png";
    std::filesystem::resize_file(file, 10);
    store = MakeStore(server.base());
    // The full size of the damaged file, not just the part that was cut off, since the file is
    // dropped and fetched whole.
    EXPECT_EQ(Size("d_uno"), static_cast<std::int64_t>(uno.files[2].second.size()));
    EXPECT_FALSE(std::filesystem::exists(file));

    EXPECT_EQ(Download("d_uno"), OperationStatus::Succeeded);
    // Only the missing file is asked for again; the two intact ones stay as they are.
    EXPECT_EQ(server.paths().back(), "/d_uno/02.png");
    EXPECT_EQ(Size("d_uno"), 0);
}

// Every way a host or a transfer can go wrong: the download fails within the time limits,
// naming the file and the cause; nothing partial or unverified stays in the cache, its index
// lists only verified files, the catalogue still offers the deck, and the next try fetches.
TEST_F(ContentStoreTest, FailedTransfersKeepNothingAndTheNextDownloadFetches) {
    using testing_support::LoopbackTls;
    // Serves the right files, so the certificate is the only thing left to fail on.
    testing_support::LoopbackHttpServer selfSigned(LoopbackTls::SelfSigned);
    for (const auto& [name, bytes] : uno.files) selfSigned.Put("/" + uno.key + "/" + name, bytes);
    testing_support::LoopbackHttpServer mute(LoopbackTls::StalledHandshake);
    const struct {
        HttpFault fault;
        const char* phrase;
        LoopbackTls host = LoopbackTls::Off;  // else the whole host is HTTPS and fails as said
    } cases[] = {
        {HttpFault::NotFound, "01.png: el servidor respondió HTTP 404"},
        {HttpFault::DropMidBody, "01.png: se cortó la conexión"},
        {HttpFault::WrongBytes, "01.png: el contenido no coincide con su suma SHA-256"},
        {HttpFault::Stall, "01.png: se agotó el tiempo de espera"},
        {HttpFault::LongerBody, "01.png: el archivo es mayor de lo que indica el catálogo"},
        {HttpFault::LongerNoLength, "01.png: el archivo es mayor de lo que indica el catálogo"},
        {HttpFault::ShortBody, "01.png: el archivo llegó incompleto"},
        {HttpFault::RedirectToFile, "01.png: dirección o redirección no permitida"},
        {HttpFault::ServerError, "01.png: el servidor respondió HTTP 500"},
        {HttpFault::LoginPage, "01.png: el contenido no coincide con su suma SHA-256"},
        {HttpFault::Gzip, "01.png: el archivo es mayor de lo que indica el catálogo"},
        {HttpFault::EndlessChunks, "01.png: el archivo es mayor de lo que indica el catálogo"},
        {HttpFault::RedirectToFtp, "01.png: dirección o redirección no permitida"},
        {HttpFault::RedirectLoop, "01.png: demasiadas redirecciones"},
        {HttpFault::Silent, "01.png: se agotó el tiempo de espera"},
        {HttpFault::None, "00.png: conexión segura no válida", LoopbackTls::SelfSigned},
        {HttpFault::None, "00.png: se agotó el tiempo de espera", LoopbackTls::StalledHandshake},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        // The previous case ended with the whole deck cached, so without this nothing would be
        // fetched and the fault would not be met. The store is rebuilt afterwards, as the old one
        // may still remember the removed files.
        std::filesystem::remove_all(cache());
        store = MakeStore(c.host == LoopbackTls::SelfSigned           ? selfSigned.base()
                          : c.host == LoopbackTls::StalledHandshake ? mute.base()
                                                                    : server.base());
        // The fault sits on 01.png alone, so the error must name that file. A host that fails
        // altogether shows up at 00.png instead.
        server.SetFault("/d_uno/01.png", c.fault, 3000);
        std::string error;
        // The bound checked below is 3 s, less than the 4 s allowed for a file. A silent transfer
        // therefore has to be ended by the 1 s stall window, and a stuck handshake by the 2 s
        // limit.
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(Download("d_uno", &error), OperationStatus::Failed);
        // connect and handshake 2 s, stall window 1 s, file 4 s
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        EXPECT_EQ(error, c.phrase);
        if (c.host == LoopbackTls::StalledHandshake) {
            EXPECT_GT(mute.requests(), 0);  // it got as far as the hello
        }
        EXPECT_FALSE(std::filesystem::exists(cache() / "d_uno" / "01.png"));
        EXPECT_TRUE(testing_support::TempFilesUnder(cache()).empty());
        // With exceptions turned off, text that is not JSON gives a discarded value instead of a
        // throw. It holds no "files", so the assertion below reports it if the index exists.
        const auto indexed = nlohmann::json::parse(testing_support::ReadFile(cache() / "index.json"), nullptr, false);
        if (std::filesystem::exists(cache() / "index.json")) {
            ASSERT_TRUE(indexed.contains("files")) << indexed.dump();
            for (const auto& [id, entry] : indexed["files"].items()) {
                // An id is the deck key and the file name: "d_uno/01.png" splits into "d_uno" and
                // "01.png".
                const auto slash = id.find('/');
                const auto& deck = id.substr(0, slash) == "d_uno" ? uno : dos;
                const auto file = std::find_if(deck.files.begin(), deck.files.end(),
                                               [&](const auto& f) { return f.first == id.substr(slash + 1); });
                ASSERT_NE(file, deck.files.end()) << id;
                EXPECT_EQ(entry["sha256"], content::Sha256Hex(file->second)) << id;
                // Each indexed file is also compared on disk, because a correct digest in the
                // index says nothing about the bytes beside it.
                EXPECT_EQ(testing_support::ReadFile(cache() / id), file->second) << id;
            }
        }
        EXPECT_TRUE(store->IsDownloadable("d_uno"));
        // At least 01.png is missing. Whether the other files arrived before the failure depends
        // on the case, so no exact size is expected.
        EXPECT_GT(Size("d_uno"), 0);

        server.ClearFaults();
        // Back to the plain server, as clearing its faults does nothing for the two HTTPS hosts.
        store = MakeStore(server.base());
        EXPECT_EQ(Download("d_uno", &error), OperationStatus::Succeeded) << error;
        EXPECT_EQ(Size("d_uno"), 0);
    }
}

// A host that keeps a file alive with a byte now and then is a stall once it stays under the
// minimum speed for the whole window, long before the file's own time limit.
TEST_F(ContentStoreTest, AHostThatDripsBytesIsAStall) {
    server.SetFault("/d_uno/01.png", HttpFault::Drip, 200);
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_EQ(Download("d_uno", &error), OperationStatus::Failed);
    EXPECT_EQ(error, "01.png: se agotó el tiempo de espera");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));  // window 1 s, file limit 4 s
    EXPECT_FALSE(std::filesystem::exists(cache() / "d_uno" / "01.png"));
}

TEST_F(ContentStoreTest, NothingRunsPastTheDeadline) {
    server.SetFault("/d_uno/01.png", HttpFault::Drip, 50);
    // 300 ms is shorter than the 1 s stall window, so the deadline is what ends this download, and
    // its message differs from that of a stall.
    auto op = store->DownloadDependencies("d_uno", std::chrono::steady_clock::now() + std::chrono::milliseconds(300));
    Wait(op);
    EXPECT_EQ(op.status(), OperationStatus::Failed);
    EXPECT_EQ(op.error(), "01.png: se agotó el tiempo de la descarga");
    // This deadline has passed by the time the download starts, so it must fail before any request
    // goes out.
    auto late = store->DownloadDependencies("d_dos", std::chrono::steady_clock::now());
    Wait(late);
    EXPECT_EQ(late.status(), OperationStatus::Failed);
    EXPECT_EQ(server.paths().size(), 3u);  // nothing of d_dos was asked for
}

// Downloads leave room for the saves of the player's data.
TEST_F(ContentStoreTest, NoDownloadEatsTheFreeSpaceMargin) {
    // A copy, so that it outlives the store it came from, which is replaced below.
    content::ContentConfig config = store->config();
    // More than any device has free, yet halved so that adding the size of a deck cannot overflow.
    config.freeSpaceMargin = std::numeric_limits<std::int64_t>::max() / 2;
    store = std::make_unique<content::ContentStore>(*engine, std::move(config));
    std::string error;
    EXPECT_EQ(Download("d_uno", &error), OperationStatus::Failed);
    EXPECT_EQ(error, "no hay espacio libre suficiente en el dispositivo");
    EXPECT_EQ(server.requests(), 0);
    // The refusal leaves the cache as it was, with the whole deck still to fetch.
    EXPECT_EQ(Size("d_uno"), uno.Size());
}

TEST_F(ContentStoreTest, ReleasingARunningDownloadStopsItAndKeepsNoPartialFile) {
    server.SetFault("/d_uno/01.png", HttpFault::Stall, 3000);
    auto op = store->DownloadDependencies("d_uno");
    // Released before a single frame has run; the two frames after it give the store time to wind
    // the transfer down.
    op.Release();
    RunFrames(2);
    EXPECT_FALSE(op.valid());
    EXPECT_EQ(op.status(), OperationStatus::None);
    EXPECT_FALSE(std::filesystem::exists(cache() / "d_uno" / "01.png"));
    EXPECT_TRUE(testing_support::TempFilesUnder(cache()).empty());

    server.ClearFaults();
    EXPECT_EQ(Download("d_uno"), OperationStatus::Succeeded);
}

TEST_F(ContentStoreTest, FollowsARedirectOnTheSameScheme) {
    server.SetFault("/d_dos/00.png", HttpFault::RedirectSame);
    EXPECT_EQ(Download("d_dos"), OperationStatus::Succeeded);
    // The bytes are kept under the name in the catalogue, wherever the redirect led.
    EXPECT_EQ(testing_support::ReadFile(cache() / "d_dos" / "00.png"), dos.files[0].second);
}

TEST_F(ContentStoreTest, FetchesFromAFolderHost) {
    testing_support::TempDir host;
    testing_support::WriteHostFolder(host.path() / "with space", {uno});
    // FileUrl writes the space as %20, and the store has to turn it back to find the folder.
    store = MakeStore(content::FileUrl(host.path() / "with space"));
    EXPECT_FALSE(store->RequiresNetwork());
    EXPECT_EQ(Download("d_uno"), OperationStatus::Succeeded);
    EXPECT_EQ(Size("d_uno"), 0);

    std::string error;
    // The catalogue lists d_dos but the folder was filled with d_uno only, so the failure is a
    // missing file and not an unknown key.
    EXPECT_EQ(Download("d_dos", &error), OperationStatus::Failed);
    EXPECT_EQ(error, "00.png: el archivo no está en el servidor de contenido");
}

TEST_F(ContentStoreTest, KeysOutsideTheCatalogueTouchNoPathAndNoUrl) {
    // Keys must match exactly: other case, a trailing space, climbing paths, the empty key, a
    // packed key with a suffix and encoded dots are all unknown.
    for (const char* key : {"D_UNO", "d_uno ", "../d_uno", "d_uno/../../x", "", "p_pack/..", "%2e%2e"}) {
        SCOPED_TRACE(key);
        std::string error;
        EXPECT_EQ(Download(key, &error), OperationStatus::Failed);
        EXPECT_NE(error.find("no está en el catálogo"), std::string::npos) << error;
        auto size = store->QueryDownloadSize(key);
        Wait(size);
        EXPECT_EQ(size.status(), OperationStatus::Failed);
        EXPECT_EQ(size.result(), 0);
        auto images = store->LoadImages(key);
        Wait(images);
        EXPECT_EQ(images.status(), OperationStatus::Failed);
    }
    EXPECT_EQ(server.requests(), 0);
    // The folder may be absent or present but empty; either way nothing was written.
    EXPECT_FALSE(std::filesystem::exists(cache()) && !std::filesystem::is_empty(cache()));
}

// Adds the files of the packed deck, in a folder of their own registered as an asset root, so
// packed and downloaded decks can be loaded side by side.
class ContentImagesTest : public ContentStoreTest {
protected:
    void SetUp() override {
        ContentStoreTest::SetUp();
        for (int i = 0; i < 5; ++i)
            testing_support::WriteFile(assets.path() / "Decks" / "p_pack" / ("0" + std::to_string(i) + ".png"),
                                       testing_support::TestPng(24, 0x336699FFu + static_cast<unsigned>(i)));
        // Lies among the images to show that a load passes over other files: the deck still has
        // five textures.
        testing_support::WriteFile(assets.path() / "Decks" / "p_pack" / "notes.txt", "not an image");
        engine->resources().AddRoot(assets.path());
    }
    testing_support::TempDir assets;
};

TEST_F(ContentImagesTest, LoadsAPackedDeckInFileOrder) {
    auto op = store->LoadImages("p_pack");
    // The call only starts the work; the result arrives while frames are turned.
    EXPECT_FALSE(op.done());
    Wait(op);
    ASSERT_EQ(op.status(), OperationStatus::Succeeded) << op.error();
    ASSERT_EQ(op.result().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // A texture is named after its deck and file without the extension, so 03.png becomes
        // "p_pack/03". The loop thus checks the order as well.
        EXPECT_EQ(op.result()[i]->name(), "p_pack/0" + std::to_string(i));
        EXPECT_EQ(op.result()[i]->width(), 24);
        EXPECT_EQ(op.result()[i]->height(), 24);
    }
}

TEST_F(ContentImagesTest, LoadsADownloadedDeckOnlyOnceItIsCachedAndIntact) {
    auto before = store->LoadImages("d_uno");
    Wait(before);
    EXPECT_EQ(before.status(), OperationStatus::Failed);
    // All three files are missing; the error names the first.
    EXPECT_EQ(before.error(), "falta el archivo 00.png del tema 'd_uno'");

    ASSERT_EQ(Download("d_uno"), OperationStatus::Succeeded);
    auto after = store->LoadImages("d_uno");
    Wait(after);
    ASSERT_EQ(after.status(), OperationStatus::Succeeded) << after.error();
    EXPECT_EQ(after.result().size(), 3u);

    testing_support::WriteFile(cache() / "d_uno" / "01.png", "garbage of another size");
    auto damaged = store->LoadImages("d_uno");
    Wait(damaged);
    EXPECT_EQ(damaged.status(), OperationStatus::Failed);
}

// Faces are decoded no larger than their cards are drawn, and once the renderer lets their
// pixels go they are read again with the same checks as the first time.
TEST_F(ContentImagesTest, ImagesShrinkToTheSizeAskedAndAreReadAgainVerified) {
    // The files are 24 pixels wide, so asking for 12 halves both sides.
    auto packed = store->LoadImages("p_pack", 12);
    Wait(packed);
    ASSERT_EQ(packed.status(), OperationStatus::Succeeded) << packed.error();
    EXPECT_EQ(packed.result()[0]->width(), 12);
    EXPECT_EQ(packed.result()[0]->height(), 12);

    ASSERT_EQ(Download("d_uno"), OperationStatus::Succeeded);
    auto load = store->LoadImages("d_uno", 8);
    Wait(load);
    ASSERT_EQ(load.status(), OperationStatus::Succeeded) << load.error();
    const engine::TexturePtr face = load.result()[1];
    EXPECT_EQ(face->width(), 8);
    EXPECT_TRUE(face->ReleasePixels());
    EXPECT_EQ(face->surface(), nullptr);
    // The pixels are gone by now, so this call has to go back to the cached file.
    ASSERT_NE(face->Pixels(), nullptr) << "read again from the cache";

    const std::string original = uno.files[1].second;
    std::string other;
    // The length of a PNG varies with how its pixels compress, so colours are tried until one
    // gives other bytes of the same length. Only the digest can then tell the files apart.
    for (unsigned colour = 1; colour < 4096 && (other.size() != original.size() || other == original); ++colour)
        other = testing_support::TestPng(16, colour * 0x01020304u);
    ASSERT_EQ(other.size(), original.size());
    testing_support::WriteFile(cache() / "d_uno" / "01.png", other);
    EXPECT_TRUE(face->ReleasePixels());
    // Pixels returns just a null pointer on failure, so the reason has to be looked for in the
    // log.
    engine::LogCapture logs;
    EXPECT_EQ(face->Pixels(), nullptr) << "bytes that fail their SHA-256 are not drawn";
    EXPECT_TRUE(logs.Contains("no coincide con su suma SHA-256"));
}

// A cached file that passes the quick checks but does not decode (damaged behind the
// index's back, say by a power cut) is thrown away, so the next download fetches it.
TEST_F(ContentImagesTest, ACachedImageThatDoesNotDecodeIsFetchedAgain) {
    ASSERT_EQ(Download("d_uno"), OperationStatus::Succeeded);
    const auto file = cache() / "d_uno" / "01.png";
    const auto stamp = std::filesystem::last_write_time(file);
    testing_support::WriteFile(file, std::string(uno.files[1].second.size(), '\0'));
    // Size and time now agree with the index, so a size query alone would still call the zeroed
    // file present.
    std::filesystem::last_write_time(file, stamp);

    auto load = store->LoadImages("d_uno");
    Wait(load);
    EXPECT_EQ(load.status(), OperationStatus::Failed);
    EXPECT_NE(load.error().find("01.png"), std::string::npos) << load.error();
    // The failed load removed the file, which is why it counts as missing again.
    EXPECT_EQ(Size("d_uno"), static_cast<std::int64_t>(uno.files[1].second.size()));
    EXPECT_EQ(Download("d_uno"), OperationStatus::Succeeded);
    auto again = store->LoadImages("d_uno");
    Wait(again);
    EXPECT_EQ(again.status(), OperationStatus::Succeeded) << again.error();
}

// The index trusts size and time only to answer "what is missing"; a load verifies the bytes,
// so a cached file replaced by other bytes of the same size, its time put back, is not used.
TEST_F(ContentImagesTest, ACachedFileReplacedBehindTheIndexIsNotUsed) {
    ASSERT_EQ(Download("d_uno"), OperationStatus::Succeeded);
    const auto file = cache() / "d_uno" / "01.png";
    const std::string original = uno.files[1].second;
    std::string other;
    for (unsigned colour = 1; colour < 4096 && (other.size() != original.size() || other == original); ++colour)
        other = testing_support::TestPng(16, colour * 0x01020304u);
    ASSERT_EQ(other.size(), original.size());
    const auto stamp = std::filesystem::last_write_time(file);
    testing_support::WriteFile(file, other);
    // Without this the changed time alone would have the file hashed again, and the test would not
    // show that a load checks the bytes by itself.
    std::filesystem::last_write_time(file, stamp);

    auto load = store->LoadImages("d_uno");
    Wait(load);
    EXPECT_EQ(load.status(), OperationStatus::Failed);
    EXPECT_EQ(load.error(), "el archivo 01.png del tema 'd_uno' no coincide con su suma SHA-256");
    EXPECT_EQ(Size("d_uno"), static_cast<std::int64_t>(original.size()));  // fetched again by the next download
}

// A PNG whose chunks are not whole never reaches the decoder (one crafted length can keep it
// busy for ever).
TEST(PngStructure, ChunksMustBeWholeBeforeDecoding) {
    const std::string good = testing_support::TestPng(8, 0x336699FFu);
    ASSERT_FALSE(content::PngStructureError(good));
    // Writes a chunk length as PNG stores it, highest byte first: 14 becomes 00 00 00 0E.
    auto withLength = [&](std::size_t at, std::uint32_t length) {
        std::string bytes = good;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(length >> (24 - 8 * i));
        return bytes;
    };
    std::string badCrc = good;
    // The signature takes 8 bytes, IHDR's length and type 8 and its data 13, so the CRC starts at
    // 29. With its 4 bytes the whole chunk takes 25, which puts the second chunk at 8 + 25 = 33.
    badCrc[8 + 8 + 13] = static_cast<char>(badCrc[8 + 8 + 13] ^ 1);  // IHDR's CRC
    const std::string cases[] = {
        "",
        "not a png",
        good.substr(0, good.size() - 6),         // IEND cut off
        good.substr(0, 40),                      // cut inside the chunks
        withLength(8 + 25, 0x7FFFFFF0u),         // the second chunk claims 2 GB
        withLength(8 + 25, 0xFFFFFFFFu),         // beyond the format's limit
        withLength(8, 14),                       // IHDR of the wrong length
        badCrc,
        good.substr(0, 8) + good.substr(8 + 25),  // no IHDR first
    };
    for (const std::string& bytes : cases) EXPECT_TRUE(content::PngStructureError(bytes)) << bytes.size();

    std::string error;
    // The message is that of the structure check, which shows that it ran ahead of the decoder.
    EXPECT_FALSE(content::DecodeImageBytes(withLength(8 + 25, 0x7FFFFFF0u), "x.png", &error));
    EXPECT_EQ(error, "no se puede leer la imagen x.png: un bloque del PNG es más largo que el archivo");
    // A whole file still decodes, so the check does not simply refuse everything.
    EXPECT_TRUE(content::DecodeImageBytes(good, "ok.png", &error));
}

TEST_F(ContentImagesTest, AnUndecodableImageFailsTheLoad) {
    // Sorts after the five good images, yet the whole load fails and hands out none of them.
    testing_support::WriteFile(assets.path() / "Decks" / "p_pack" / "09.png", "not a png at all");
    auto op = store->LoadImages("p_pack");
    Wait(op);
    EXPECT_EQ(op.status(), OperationStatus::Failed);
    EXPECT_NE(op.error().find("09.png"), std::string::npos) << op.error();
    EXPECT_TRUE(op.result().empty());
}

TEST_F(ContentImagesTest, ReleasingTheHandleFreesTheTextures) {
    auto op = store->LoadImages("p_pack");
    Wait(op);
    ASSERT_EQ(op.status(), OperationStatus::Succeeded);
    // A weak pointer, so the test does not keep the texture alive itself. That it expires at once
    // shows the handle held the last reference.
    std::weak_ptr<engine::Texture> first = op.result().front();
    op.Release();
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(op.valid());
    EXPECT_TRUE(op.done());
    EXPECT_EQ(op.status(), OperationStatus::None);

    // Released before it ended: the result is dropped when it arrives.
    auto early = store->LoadImages("p_pack");
    early.Release();
    // Gives the work begun above time to finish; its images must not turn up in the released
    // handle.
    RunFrames(2);
    EXPECT_TRUE(early.result().empty());
}

}  // namespace
