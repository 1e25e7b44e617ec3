#pragma once
#include "engine/scene/handle.h"
#include "engine/scene/math.h"

#include <vector>

namespace engine {
class Random;
}

namespace board {

class MemoryCard;

/// A swap of card places in progress: the chosen cards move one step around a ring, each to
/// the place where the next one stood (the last to the first one's), over `TIEMPO_SWAP`
/// seconds. Only display positions move; cells stay as they are.
class CardSwap {
public:
    static constexpr float TIEMPO_SWAP = 1.0f;

    /// Picks min(k, `count`) of the `candidates` in shuffled order and starts moving them.
    /// False (nothing starts) with fewer than 3 candidates.
    bool Start(const std::vector<MemoryCard*>& candidates, int count, engine::Random& random);
    /// Advances by `dt` scaled seconds; false once the swap has ended (every card on its target).
    bool Step(float dt);

    int swapCantidadCartas() const { return static_cast<int>(swapCard_.size()); }
    float swapTime() const { return swapTime_; }
    const std::vector<engine::Ref<MemoryCard>>& swapCard() const { return swapCard_; }
    const std::vector<engine::Vec3>& swapPosOriginal() const { return swapPosOriginal_; }

private:
    std::vector<engine::Ref<MemoryCard>> swapCard_;
    std::vector<engine::Vec3> swapPosOriginal_;
    float swapTime_ = 0;
};

}  // namespace board
