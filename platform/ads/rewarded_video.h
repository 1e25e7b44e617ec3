#pragma once
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "platform/ads/sdk_settings.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class Engine;
class Image;
class Label;
class Node;
}  // namespace engine

namespace ads {

struct VideoCallbacks {
    std::function<void()> completed;  ///< the countdown reached 0: the reward is earned
    std::function<void()> closed;     ///< the player closed the ad (before or after that)
};

/// The house ad's "video" on the overlay "RewardedVideo": twelve cards of the configured art
/// turn face up pair by pair while a countdown of `seconds` (real time) runs. The close
/// button ("Content/Header/Close") works at any time; closing before the end forfeits the
/// reward. The back key closes it only once the reward is earned.
class RewardedVideo : public engine::Component {
public:
    struct Card {
        engine::Ref<engine::Image> image;
        engine::TexturePtr face;
        engine::TexturePtr back;
        double turnAt = 0;  ///< seconds into the video
    };
    struct Parts {
        engine::Ref<engine::Label> countdown;
        engine::Ref<engine::Label> status;
        engine::Ref<engine::Image> progress;
        std::vector<Card> cards;
    };

    RewardedVideo(double seconds, VideoCallbacks callbacks, Parts parts);

    /// The close button.
    void Close();
    double elapsed() const { return elapsed_; }
    double remaining() const;
    bool rewardGranted() const { return rewardGranted_; }

    void ExposeState(nlohmann::json& state) const override;

    static constexpr double kTurnSeconds = 0.35;

protected:
    void Start() override;
    void Update() override;

private:
    void Show();

    double seconds_;
    VideoCallbacks callbacks_;
    Parts parts_;
    double startedAt_ = 0;
    double elapsed_ = 0;
    bool rewardGranted_ = false;
    bool closed_ = false;
};

/// Builds and opens the video overlay; `seed` shuffles the cards.
engine::Node& OpenRewardedVideo(engine::Engine& engine, const SdkSettings& settings, std::uint64_t seed,
                                VideoCallbacks callbacks);

}  // namespace ads
