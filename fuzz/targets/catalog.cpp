// The content catalogue fetched from the host.
#include "fuzz/fuzz_support.h"
#include "platform/content/catalog.h"

// Input may be refused, but only with a reason; an accepted catalogue must be consistent and its
// names must stay inside the cache.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::string error;
    const auto catalog = content::Catalog::Parse(fuzz::Bytes(data, size), &error);
    if (!catalog) {
        if (error.empty()) fuzz::Fail("a refused catalogue gave no reason");
        return 0;
    }
    for (const auto& deck : catalog->decks()) {
        if (catalog->Find(deck.key) == nullptr) fuzz::Fail("a listed deck is not found by its key");
        // The key serves as a folder name, so a slash or a dot name could lead elsewhere and an
        // empty key would name no subfolder.
        if (deck.key.empty() || deck.key.find('/') != std::string::npos || deck.key == "." || deck.key == "..")
            fuzz::Fail("a deck key leaves the cache folder: " + deck.key);
        // A negative sum would mean a negative file size or an overflow got through.
        if (deck.TotalSize() < 0) fuzz::Fail("a deck adds up to a negative size");
        for (const auto& file : deck.files)
            if (file.name.empty() || file.name.find('/') != std::string::npos || file.name == "." || file.name == "..")
                fuzz::Fail("a catalogue file name leaves the deck's folder: " + file.name);
    }
    return 0;
}
