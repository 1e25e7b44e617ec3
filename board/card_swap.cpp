/*
 * Moves a shuffled choice of cards one place around a ring. `Start` records the cards and their
 * positions, and `Step` then moves them every frame until the time is up and clears both lists.
 * The two lists run in parallel, so they must be filled and cleared together.
 */
#include "board/card_swap.h"

#include "board/memory_card.h"
#include "board/pair_draw.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <numeric>

namespace board {

bool CardSwap::Start(const std::vector<MemoryCard*>& candidates, int count, engine::Random& random) {
    const int k = static_cast<int>(candidates.size());
    if (k < 3) return false;
    std::vector<int> order(static_cast<std::size_t>(k));
    std::iota(order.begin(), order.end(), 0);
    randomizeVector(order, random);
    const int n = std::clamp(count, 0, k);
    swapCard_.clear();
    swapPosOriginal_.clear();
    for (int i = 0; i < n; ++i) {
        MemoryCard* card = candidates[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
        swapCard_.emplace_back(card);
        // Recorded for the whole ring before anything moves, because each card's target is the
        // next card's starting place.
        swapPosOriginal_.push_back(card->node().position());
    }
    swapTime_ = 0;
    return n > 0;
}

bool CardSwap::Step(float dt) {
    if (swapCard_.empty()) return false;
    swapTime_ += dt;
    const std::size_t n = swapCard_.size();
    const bool done = swapTime_ > TIEMPO_SWAP;
    // Grows with total time but is applied to the distance still left, so cards speed up early:
    // steps of 0.1 s leave 0.9 × 0.8 × 0.7 ≈ 0.50 of the way after 0.3 s.
    const float fraction = std::clamp(swapTime_, 0.0f, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        MemoryCard* card = swapCard_[i].get();
        if (!card) continue;  // removed meanwhile
        const engine::Vec3 target = swapPosOriginal_[(i + 1) % n];
        engine::Node& cardNode = card->node();
        if (done) {
            // Lands exactly on the target, whatever the frame times were.
            cardNode.SetPosition(target);
        } else {
            const engine::Vec3 from = cardNode.position();
            cardNode.SetPosition(from + (target - from) * fraction);
        }
    }
    if (done) {
        swapCard_.clear();
        swapPosOriginal_.clear();
    }
    return !done;
}

}  // namespace board
