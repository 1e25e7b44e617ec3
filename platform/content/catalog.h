#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

/// One file of a downloadable deck as the packed catalogue lists it.
struct CatalogFile {
    std::string name;    ///< plain file name, also its name in the cache and on the host
    std::int64_t size = 0;
    std::string sha256;  ///< 64 lowercase hex digits
};

struct CatalogDeck {
    std::string key;
    std::vector<CatalogFile> files;
    std::int64_t TotalSize() const;
};

/// The catalogue of downloadable content packed with the app ("content/catalog.json"):
/// {"version": 1, "decks": [{"key": "c_ropa", "files": [{"name", "size", "sha256"}...]}...]}.
class Catalog {
public:
    /// Parses and checks a catalogue. A deck entry with a bad key, a bad file entry or a
    /// repeated key is left out with a logged error naming it; a document that is not a
    /// catalogue at all gives nullopt and `error`.
    static std::optional<Catalog> Parse(std::string_view json, std::string* error);

    /// The deck with exactly this key, or null.
    const CatalogDeck* Find(std::string_view key) const;
    const std::vector<CatalogDeck>& decks() const { return decks_; }

private:
    std::vector<CatalogDeck> decks_;
};

}  // namespace content
