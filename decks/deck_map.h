#pragma once
#include "decks/deck_status.h"

#include <string>
#include <string_view>
#include <vector>

namespace decks {

/// One catalogue entry.
struct DeckData {
    std::string key;
    enmDeckStatus Estado = enmDeckStatus::DescargaPendiente;
};

/// The deck catalogue: deck key to entry, iterated in insertion order. Keys compare exactly
/// (letter case matters). Once built only the entries' `Estado` changes.
class DeckMap {
public:
    /// The entry for exactly `key`, or null.
    DeckData* Find(std::string_view key) {
        for (auto& d : decks_)
            if (d.key == key) return &d;
        return nullptr;
    }
    const DeckData* Find(std::string_view key) const {
        for (const auto& d : decks_)
            if (d.key == key) return &d;
        return nullptr;
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    /// Appends an entry; a key already present is left as it is.
    void Add(std::string key, enmDeckStatus estado) {
        if (!Contains(key)) decks_.push_back({std::move(key), estado});
    }
    std::size_t size() const { return decks_.size(); }
    bool empty() const { return decks_.empty(); }
    auto begin() { return decks_.begin(); }
    auto end() { return decks_.end(); }
    auto begin() const { return decks_.begin(); }
    auto end() const { return decks_.end(); }

private:
    std::vector<DeckData> decks_;
};

}  // namespace decks
