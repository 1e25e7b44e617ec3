/*
 * Draws a simulated video ad: a countdown, a progress bar and a grid of face-down card pairs that
 * turn over on a schedule. OpenRewardedVideo builds the widgets, deals the cards from the seed and
 * hands references to the component, which redraws them from the elapsed time and the reward flag.
 * No animation state is carried between frames, so a long frame skips ahead without drift. The
 * completed callback fires once when the time is up, and closed fires once on closing, with or
 * without a reward.
 */
#include "platform/ads/rewarded_video.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/overlay.h"
#include "engine/ui/ui_build.h"
#include "platform/ads/sdk_widgets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace ads {
namespace {

using detail::SdkLook;

constexpr int kPairs = 6;
constexpr int kColumns = 4;

// Returns at most kPairs textures and possibly fewer or none; the dealing code copes with both. An
// empty folder name means plain cards are wanted and gives no warning.
std::vector<engine::TexturePtr> Faces(engine::Engine& engine, const std::string& folder) {
    std::vector<engine::TexturePtr> faces;
    if (folder.empty()) return faces;
    for (const auto& path : engine.resources().List(folder)) {
        if (path.extension() != ".png") continue;
        if (auto texture = engine::LoadTexture(folder + "/" + path.stem().string())) faces.push_back(texture);
        if (static_cast<int>(faces.size()) == kPairs) break;
    }
    if (faces.empty()) engine::Log::Warning("ad SDK: no card images in '" + folder + "' for the video; plain cards instead");
    return faces;
}

std::string Countdown(double remaining) {
    // Rounds up, so 4.2 seconds left reads 5 and zero appears only at the end. The tiny
    // subtraction keeps a rounding error just above 5 from reading 6.
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining - 1e-9))) + " s";
}

}  // namespace

RewardedVideo::RewardedVideo(double seconds, VideoCallbacks callbacks, Parts parts)
    : seconds_(seconds), callbacks_(std::move(callbacks)), parts_(std::move(parts)) {}

double RewardedVideo::remaining() const { return std::max(0.0, seconds_ - elapsed_); }

void RewardedVideo::Start() {
    // Time counts from here and not from construction; Show then fills in the texts before the
    // first Update.
    startedAt_ = engine().time().realTime;
    Show();
}

void RewardedVideo::Update() {
    if (closed_) return;
    elapsed_ = engine().time().realTime - startedAt_;
    // The flag goes up before the callback, so the reward is granted once, and before Show, so the
    // texts change in the same frame. The tolerance keeps a rounding error from delaying the grant
    // by a frame.
    if (!rewardGranted_ && elapsed_ + 1e-9 >= seconds_) {
        rewardGranted_ = true;
        if (callbacks_.completed) callbacks_.completed();
    }
    Show();
    // The back input works only after the grant. The close button has no such condition, and
    // closing early means completed is never called.
    if (rewardGranted_ && engine().input().overlayBackPressed()) Close();
}

void RewardedVideo::Show() {
    if (auto* l = parts_.countdown.get()) l->SetText(rewardGranted_ ? "Reward granted" : Countdown(remaining()));
    if (auto* l = parts_.status.get())
        l->SetText(rewardGranted_ ? "Close the ad to go back to the game" : "Watch to the end to get the reward");
    if (auto* bar = parts_.progress.get()) bar->SetFillAmount(static_cast<float>(std::min(1.0, elapsed_ / seconds_)));
    for (const Card& card : parts_.cards) {
        engine::Image* image = card.image.get();
        if (!image) continue;
        // The turn's progress: below 0 the card has not started, above 1 it has finished.
        const double u = (elapsed_ - card.turnAt) / kTurnSeconds;
        const bool faceUp = u >= 0.5;
        // The width follows a cosine to imitate a turn: about 0.71 at u = 0.25, zero at 0.5, where
        // the face replaces the back unseen, and 0.71 again at 0.75. Outside the turn it is full.
        const float width = u <= 0 || u >= 1 ? 1.0f : static_cast<float>(std::abs(std::cos(std::numbers::pi * u)));
        // With neither picture available, two plain colours stand for back and face.
        if (card.face || card.back) {
            const auto& sprite = faceUp ? card.face : card.back;
            if (image->sprite() != sprite) image->SetSprite(sprite);
        } else {
            image->SetColor(faceUp ? SdkLook::kBadge : SdkLook::kAccent);
        }
        const auto scale = image->node().localScale();
        if (scale.x != width) image->node().SetLocalScale({width, scale.y, scale.z});
    }
}

void RewardedVideo::Close() {
    if (closed_) return;
    // Set first, so a second close does nothing and a later Update returns at once.
    closed_ = true;
    node().Destroy();
    if (callbacks_.closed) callbacks_.closed();
}

void RewardedVideo::ExposeState(nlohmann::json& state) const {
    state["seconds"] = seconds_;
    state["elapsed"] = elapsed_;
    state["remaining"] = remaining();
    state["rewardGranted"] = rewardGranted_;
}

engine::Node& OpenRewardedVideo(engine::Engine& engine, const SdkSettings& settings, std::uint64_t seed,
                                VideoCallbacks callbacks) {
    engine::Node& overlay = engine::OpenOverlay(engine, "RewardedVideo", SdkLook::kVeil);
    engine::Node& content = engine::ui::Stretch(overlay, "Content", {60, 70, 60, 70});
    content.AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Vertical, 40);

    RewardedVideo::Parts parts;
    engine::Node& header = detail::Row(content, "Header", {960, 120}, 30);
    engine::Node& badge = detail::Block(header, "Badge", {120, 120});
    badge.AddComponent<engine::Image>(nullptr, SdkLook::kBadge).SetRaycastTarget(false);
    auto& badgeText = engine::ui::Stretch(badge, "Text").AddComponent<engine::Label>("Ad", 52);
    badgeText.SetColor(SdkLook::kPanel);
    badgeText.SetBold(true);
    parts.countdown = &detail::TextBlock(header, "Countdown", {660, 120}, Countdown(settings.videoSeconds), 54);
    // Built without a handler, because the component it must close does not exist yet; the click
    // is connected at the end.
    auto& close = detail::ButtonBlock(header, "Close", {120, 120}, detail::Art(settings.closeArt), "", nullptr);
    detail::TextBlock(content, "Title", {960, 110}, settings.videoTitle, 60).SetBold(true);

    engine::Node& grid = detail::Block(content, "Cards", {960, 1090});
    auto& layout = grid.AddComponent<engine::LayoutGroup>(engine::LayoutAxis::Grid, 30);
    layout.cellSize = {220, 300};
    layout.columns = kColumns;
    layout.padding.top = 30;
    const auto faces = Faces(engine, settings.videoArt);
    const auto back = detail::Art(settings.cardBack);
    std::vector<int> order;
    // Integer division gives each motif twice: 0, 0, 1, 1, up to 5, 5.
    for (int i = 0; i < 2 * kPairs; ++i) order.push_back(i / 2);
    // The same seed gives the same deal under one standard library; std::shuffle may order
    // differently in another.
    std::mt19937_64 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    // Pairs turn one after another over the first four fifths of the video, the second card
    // of a pair a moment after the first.
    const double step = settings.videoSeconds * 0.8 / kPairs;
    // Counts the cards already dealt per motif, which tells the first of a pair from the second.
    std::vector<int> seen(kPairs, 0);
    for (int i = 0; i < 2 * kPairs; ++i) {
        const int motif = order[static_cast<std::size_t>(i)];
        engine::Node& card = detail::Block(grid, "Card" + std::to_string(i + 1), layout.cellSize);
        auto& image = card.AddComponent<engine::Image>(back, back ? engine::Color{} : SdkLook::kAccent);
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        // With fewer pictures than pairs the index wraps: given four, motif 5 takes picture 1 and
        // shares it with motif 1.
        const auto face = faces.empty() ? nullptr : faces[static_cast<std::size_t>(motif) % faces.size()];
        // For a 30 second video the step is 4, so motif 2 turns its first card at 0.3 + 8 = 8.3
        // seconds and its second 1.6 later, at 9.9.
        const double turnAt = 0.3 + step * motif + (seen[static_cast<std::size_t>(motif)]++ ? step * 0.4 : 0);
        parts.cards.push_back({&image, face, back, turnAt});
    }

    engine::Node& progress = detail::Block(content, "Progress", {960, 36});
    progress.AddComponent<engine::Image>(nullptr, SdkLook::kPanel).SetRaycastTarget(false);
    auto& fill = engine::ui::Stretch(progress, "Fill").AddComponent<engine::Image>(nullptr, SdkLook::kBadge);
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    fill.SetRaycastTarget(false);
    parts.progress = &fill;
    parts.status = &detail::TextBlock(content, "Status", {960, 90}, "", 42, SdkLook::kMuted);

    // Added last, since the callbacks and the collected widget references are moved into it.
    auto& component = overlay.AddComponent<RewardedVideo>(settings.videoSeconds, std::move(callbacks), std::move(parts));
    engine::Ref<RewardedVideo> target(&component);
    close.onClick.Add([target] {
        if (auto* v = target.get()) v->Close();
    });
    return overlay;
}

}  // namespace ads
