#pragma once
#include "session/balance/bot_profile.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace session::balance {

/// What a bot believes about the face-down cards of one board, by card index (the order of
/// `TableroFichas::Cards()` at the deal). A belief may be wrong after a swap. The bot sees
/// which cards are face down and which are found; it remembers faces only as its profile
/// allows.
class BotMemory {
public:
    BotMemory(const BotProfile& profile, std::uint64_t seed, int cards);

    /// The bot saw card `card` show motif `codigo` during move number `move`.
    void Saw(int card, int codigo, int move);
    /// The card is found: nothing to remember about it.
    void Found(int card);
    /// A swap moved `ring[i]` to where `ring[i + 1]` stood (the last to the first one's place).
    void Swapped(const std::vector<int>& ring);
    /// The whole board turned.
    void Turned();

    /// The first card of a move: one of a pair the bot believes it knows, else a card it
    /// knows nothing of, else any. `faceDown` lists the cards that can be turned.
    int ChooseFirst(const std::vector<int>& faceDown, int move);
    /// The second card, after `first` showed `codigo`.
    int ChooseSecond(const std::vector<int>& faceDown, int first, int codigo, int move);

    /// The face the bot believes is on `card` at move `move`, if it still remembers one.
    std::optional<int> Belief(int card, int move) const;
    std::mt19937_64& random() { return random_; }

private:
    struct Entry {
        int codigo = -1;  // -1: nothing known
        int seen = 0;     // move at which it was last seen
        float life = 0;   // moves it stays in memory
    };
    bool Knows(const Entry& e, int move) const { return e.codigo >= 0 && static_cast<float>(move - e.seen) <= e.life; }
    float DrawLife();
    bool Chance(float p);
    int Pick(const std::vector<int>& from);

    BotProfile profile_;
    std::mt19937_64 random_;
    std::vector<Entry> entries_;
};

}  // namespace session::balance
