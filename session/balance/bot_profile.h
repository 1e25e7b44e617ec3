#pragma once
#include <array>
#include <limits>
#include <string>

namespace session::balance {

/// How a bot player remembers and how fast it plays. Memory fades by moves: a face seen is
/// still known `age` moves later with probability exp(-(age / memoryMoves)^memoryShape).
/// The board modifiers disturb what it knows: a card that a swap moves keeps its face in the
/// bot's mind with `followSwap` (else the bot believes the face is still where the card
/// stood, now under another card), and a turn of the board keeps each known face with
/// `keepOnTurn` (else it is lost).
struct BotProfile {
    std::string name;
    float memoryMoves = std::numeric_limits<float>::infinity();
    float memoryShape = 1.0f;
    float followSwap = 1.0f;
    float keepOnTurn = 1.0f;
    /// Seconds before each card is turned: the median, and the spread of its logarithm.
    float thinkSeconds = 0.8f;
    float thinkSpread = 0.25f;
};

/// The three players every level is tried with: one who never forgets, an average adult, and
/// a child or a distracted player.
inline const std::array<BotProfile, 3>& BotProfiles() {
    static const std::array<BotProfile, 3> profiles = {{
        {"perfect", std::numeric_limits<float>::infinity(), 1.0f, 1.0f, 1.0f, 0.7f, 0.2f},
        {"good", 14.0f, 1.5f, 0.55f, 0.6f, 1.0f, 0.25f},
        {"forgetful", 5.0f, 1.2f, 0.25f, 0.3f, 1.3f, 0.3f},
    }};
    return profiles;
}

}  // namespace session::balance
