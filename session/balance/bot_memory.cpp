/*
 * Models an imperfect memory of card faces. Each sighting stores the motif, the move and a
 * randomly drawn lifetime; nothing is erased as moves pass, since Belief compares age with
 * lifetime when asked. Swaps and turns alter the stored entries, and the two Choose methods read
 * them through Belief. All draws share one generator, so changing their number or order changes
 * every later choice.
 */
#include "session/balance/bot_memory.h"

#include <cmath>
#include <unordered_map>

namespace session::balance {

BotMemory::BotMemory(const BotProfile& profile, std::uint64_t seed, int cards)
    : profile_(profile), random_(seed), entries_(static_cast<std::size_t>(cards > 0 ? cards : 0)) {}

float BotMemory::DrawLife() {
    if (!std::isfinite(profile_.memoryMoves)) return std::numeric_limits<float>::infinity();
    // Weibull lifetime: P(life > a) = exp(-(a / memoryMoves)^memoryShape).
    std::uniform_real_distribution<float> u(1e-7f, 1.0f);
    // Inverts the formula above. With memoryMoves 14, memoryShape 1.5 and a draw of 0.5, the life
    // is 14 * 0.693^(1/1.5), about 11 moves. The lower bound of the draw avoids log(0).
    return profile_.memoryMoves * std::pow(-std::log(u(random_)), 1.0f / profile_.memoryShape);
}

bool BotMemory::Chance(float p) {
    if (p >= 1) return true;
    if (p <= 0) return false;
    return std::uniform_real_distribution<float>(0, 1)(random_) < p;
}

// `from` must not be empty, or size() - 1 wraps around.
int BotMemory::Pick(const std::vector<int>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
}

void BotMemory::Saw(int card, int codigo, int move) {
    if (card < 0 || static_cast<std::size_t>(card) >= entries_.size()) return;
    entries_[static_cast<std::size_t>(card)] = {codigo, move, DrawLife()};
}

void BotMemory::Found(int card) {
    if (card >= 0 && static_cast<std::size_t>(card) < entries_.size()) entries_[static_cast<std::size_t>(card)] = {};
}

void BotMemory::Swapped(const std::vector<int>& ring) {
    const std::size_t n = ring.size();
    if (n < 2) return;
    std::vector<Entry> before(n);
    // All entries are copied and cleared first, so that no belief is overwritten before it has
    // been moved.
    for (std::size_t i = 0; i < n; ++i) {
        before[i] = entries_[static_cast<std::size_t>(ring[i])];
        entries_[static_cast<std::size_t>(ring[i])] = {};
    }
    // Example: in ring {4, 7, 9}, card 9 now stands where 4 stood. A belief about 4 stays with 4
    // if followed, else it goes to 9.
    for (std::size_t i = 0; i < n; ++i) {
        if (before[i].codigo < 0) continue;
        // Followed: the belief moves with its card. Lost track: it stays on the place, which now
        // holds the card that came from the previous place of the ring.
        const int target = Chance(profile_.followSwap) ? ring[i] : ring[(i + n - 1) % n];
        Entry& slot = entries_[static_cast<std::size_t>(target)];
        // Two beliefs can land on one card; the more recently seen wins, and a tie keeps the
        // first.
        if (slot.codigo < 0 || slot.seen < before[i].seen) slot = before[i];
    }
}

void BotMemory::Turned() {
    for (auto& e : entries_)
        if (e.codigo >= 0 && !Chance(profile_.keepOnTurn)) e = {};
}

std::optional<int> BotMemory::Belief(int card, int move) const {
    if (card < 0 || static_cast<std::size_t>(card) >= entries_.size()) return std::nullopt;
    const Entry& e = entries_[static_cast<std::size_t>(card)];
    if (!Knows(e, move)) return std::nullopt;
    return e.codigo;
}

int BotMemory::ChooseFirst(const std::vector<int>& faceDown, int move) {
    std::unordered_map<int, int> seenCode;  // believed motif -> a card showing it
    std::vector<int> unknown;
    for (int card : faceDown) {
        const auto belief = Belief(card, move);
        if (!belief) {
            unknown.push_back(card);
            continue;
        }
        // Only the second card of the pair is returned; ChooseSecond finds its partner once the
        // face is shown.
        if (seenCode.contains(*belief)) return seenCode[*belief];
        seenCode[*belief] = card;
    }
    return Pick(unknown.empty() ? faceDown : unknown);
}

int BotMemory::ChooseSecond(const std::vector<int>& faceDown, int first, int codigo, int move) {
    std::vector<int> unknown, others;
    for (int card : faceDown) {
        if (card == first) continue;
        others.push_back(card);
        const auto belief = Belief(card, move);
        if (belief && *belief == codigo) return card;
        if (!belief) unknown.push_back(card);
    }
    // Avoids calling Pick with an empty list.
    if (others.empty()) return first;
    return Pick(unknown.empty() ? others : unknown);
}

}  // namespace session::balance
