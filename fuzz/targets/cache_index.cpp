// The content cache's index.json, read when the cache opens; the cache must stay usable.
#include "engine/store/atomic_file.h"
#include "fuzz/fuzz_support.h"
#include "platform/content/content_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const auto root = fuzz::Scratch() / "cache";
    std::filesystem::create_directories(root);
    engine::WriteFileAtomically(root / "index.json", fuzz::Bytes(data, size), false);
    content::ContentCache cache(root);
    const content::CatalogDeck deck{"c_animales", {{"01.png", 4, std::string(64, '0')}}};
    // No file is on disk, whatever the index says.
    if (cache.IsPresent(deck.key, deck.files[0])) fuzz::Fail("the index alone makes a file present");
    if (cache.MissingBytes(deck) != 4) fuzz::Fail("a deck with no file on disk is not wholly missing");
    cache.SaveIndex();
    content::ContentCache reopened(root);
    if (reopened.IsPresent(deck.key, deck.files[0])) fuzz::Fail("a saved index makes a file present");
    return 0;
}
