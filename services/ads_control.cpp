/*
 * Loads and shows rewarded ads, one slot per ad type, and stops game time and mutes sound while
 * one plays. InitAdsControl sets the content rating from the stored age and starts the SDK;
 * LoadRewarded fills a slot; ShowRewardedAd plays it, and the ad's closed or failed event brings
 * the game back. SDK callbacks may arrive on another thread, so they post to the main loop, where
 * the component's state is changed; the atomic reward flag is the exception. The posted tasks hold
 * a Ref to the component and do nothing once it is gone.
 */
#include "services/ads_control.h"

#include "data/preference_keys.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_ad.h"
#include "platform/consent/consent_form.h"  // completes ConsentManager, whose constructor is inline
#include "services/consent_manager.h"
#include "services/event_ids.h"
#include "services/services_manager.h"
#include "shell/sound_manager.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace services {
namespace {

AdsControl* registered = nullptr;

const char* UnitSetting(enmRewardedAdsType type) {
    return type == enmRewardedAdsType::Hint ? "ads.units.hint" : "ads.units.online_ticket";
}

std::size_t Slot(enmRewardedAdsType type) { return static_cast<std::size_t>(type); }

}  // namespace

// Maps an age to a content rating, and tags children below 13 when privacy rules apply. With
// requiresPrivacy, age 10 gives PG with the child tag and age 5 gives G with it; age 0, which is
// what an unset preference reads as, gives G without it, because the tag needs at least 2. From 18
// up the configuration stays at its default and just the log letter is set.
AdsRate AdsRateFor(int age, bool requiresPrivacy) {
    AdsRate rate;
    const bool childDirected = requiresPrivacy && age >= 2;
    if (age >= 18) {
        rate.adsRateLog = "M";
    } else if (age >= 13) {
        rate.adsRateLog = "T";
        rate.configuration.maxAdContentRating = ads::MaxAdContentRating::T;
    } else if (age >= 7) {
        rate.adsRateLog = "PG";
        rate.configuration.maxAdContentRating = ads::MaxAdContentRating::PG;
        if (childDirected) rate.configuration.tagForChildDirectedTreatment = true;
    } else {
        rate.adsRateLog = "G";
        rate.configuration.maxAdContentRating = ads::MaxAdContentRating::G;
        if (childDirected) rate.configuration.tagForChildDirectedTreatment = true;
    }
    return rate;
}

AdsControl::AdsControl() = default;
AdsControl::~AdsControl() = default;

AdsControl* AdsControl::Registered() { return registered; }

AdsControl& AdsControl::Instance() {
    if (registered) return *registered;
    auto& eng = engine::Engine::Current();
    if (auto* found = eng.FindComponent<AdsControl>()) return *found;
    auto& node = eng.persistentRoot().CreateChild("AdsControlContainer");
    return node.AddComponent<AdsControl>();
}

void AdsControl::Awake() {
    // A duplicate returns before sdk_ is made, so its InitAdsControl and LoadRewarded do nothing.
    if (registered && registered != this) {
        node().Destroy();
        return;
    }
    registered = this;
    registered_ = true;
    engine().DontDestroyOnLoad(node());
    sdk_ = std::make_unique<ads::MobileAds>(engine());
}

void AdsControl::OnDestroy() {
    if (registered_ && registered == this) registered = nullptr;
    sdk_.reset();  // joins the SDK's thread while this object still lives
}

bool AdsControl::RequiresPrivacy() const {
    // Looks on this node alone; without a ConsentManager there, privacy counts as not required.
    const auto* consent = node().GetComponent<ConsentManager>();
    return consent && consent->PrivacyOptionsRequirement;
}

void AdsControl::InitAdsControl() {
    if (isInit_ || !sdk_) return;
    adsSdkInit_ = false;
    // Set before the SDK answers, so a second call cannot start it twice; adsSdkInit_ follows when
    // the answer reaches the main loop.
    isInit_ = true;

    const bool requiresPrivacy = RequiresPrivacy();
    const AdsRate rate = AdsRateFor(engine().preferences().GetInt(data::pref::AGE, 0), requiresPrivacy);
    adsRateLog_ = rate.adsRateLog;

    sdk_->SetiOSAppPauseOnBackground(true);
    sdk_->SetRequestConfiguration(rate.configuration);
    engine::MainLoopQueue* mainLoop = &engine().mainLoop();
    engine::Ref<AdsControl> self(this);
    sdk_->Initialize([mainLoop, self](const ads::InitializationStatus& status) {
        mainLoop->Post([self, status] {
            AdsControl* ads = self.get();
            if (!ads) return;
            ads->adsSdkInit_ = true;
            for (const auto& adapter : status.adapters) {
                if (adapter.state == ads::AdapterState::Ready)
                    engine::Log::Info("Adapter: " + adapter.name + " is initialized.");
                else
                    engine::Log::Warning("Adapter: " + adapter.name + " not ready.");
            }
        });
    });
    ServicesManager::Instance().SetUserProp(UserProps::AdsRate, adsRateLog_);
}

engine::Routine AdsControl::WaitForAdsSdk() {
    if (adsSdkInit_) co_return;
    engine::Ref<AdsControl> self(this);
    // A destroyed component also ends the wait, otherwise the waiting routine would never resume.
    // The Ref is captured because a plain this could dangle by then.
    auto ready = [self] { return !self.get() || self->adsSdkInit_; };
    co_await engine::WaitUntil(ready);
}

std::string AdsControl::AdUnitId(enmRewardedAdsType type) const {
    const auto& settings = engine().settings();
    // A missing setting gives an empty unit id, which LoadRewarded passes on as it is.
    return settings.Has(UnitSetting(type)) ? settings.GetString(UnitSetting(type)) : std::string();
}

void AdsControl::LoadRewarded(enmRewardedAdsType type, bool forceReload) {
    if (!sdk_) return;
    const double now = engine().time().scaledTime;
    if (!forceReload) {
        // The loading flag and the request time are shared between ad types, so a hint request in
        // flight also holds back a ticket request unless it is forced.
        if (rewardedLoading_) return;
        // Freshness counts from the request, not the arrival, and in scaled time, which stands
        // still while an ad holds the scale at 0.
        if (now - lastRewardTime_ < kFreshSeconds && IsRewardLoaded(type)) return;
    }
    rewardedLoading_ = true;
    lastRewardTime_ = now;
    const std::string unit = AdUnitId(type);
    // Made once; a second emplace would drop the ads already held for other types.
    if (!rewarded_) rewarded_.emplace();

    engine::MainLoopQueue* mainLoop = &engine().mainLoop();
    engine::Ref<AdsControl> self(this);
    sdk_->LoadRewarded(unit, [mainLoop, self, type](std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error) {
        // Answered on the SDK's thread; the slots belong to the main loop.
        mainLoop->Post([self, type, ad = std::move(ad), error = std::move(error)] {
            if (AdsControl* ads = self.get()) ads->OnLoaded(type, ad, error);
        });
    });
}

void AdsControl::OnLoaded(enmRewardedAdsType type, std::shared_ptr<ads::RewardedAd> ad, std::optional<ads::AdError> error) {
    // Cleared on failure too, so that the next request is let through; an ad already in the slot
    // then stays.
    rewardedLoading_ = false;
    if (error || !ad) {
        engine::Log::Warning("rewarded failed to receive Ad with message: " + (error ? error->message : std::string()));
        return;
    }
    // Must come before the move below, which empties ad.
    Subscribe(ad);
    (*rewarded_)[Slot(type)] = std::move(ad);
}

void AdsControl::Subscribe(const std::shared_ptr<ads::RewardedAd>& ad) {
    engine::MainLoopQueue* mainLoop = &engine().mainLoop();
    engine::Ref<AdsControl> self(this);
    // The handlers live inside the ad, so a shared_ptr here would form a cycle that keeps it
    // alive. If the ad has been released by the time the posted task runs, lock() gives null and
    // Restore skips Destroy.
    std::weak_ptr<ads::RewardedAd> weak = ad;
    ad->OnAdFullScreenContentOpened.Add([mainLoop, self] {
        mainLoop->Post([self] {
            if (AdsControl* ads = self.get()) ads->OnOpened();
        });
    });
    ad->OnAdFullScreenContentClosed.Add([mainLoop, self, weak] {
        mainLoop->Post([self, weak] {
            AdsControl* ads = self.get();
            if (!ads) return;
            ads->OnClosed(weak.lock(), ads->showing_);
        });
    });
    ad->OnAdFullScreenContentFailed.Add([mainLoop, self, weak](const ads::AdError& error) {
        mainLoop->Post([self, weak, error] {
            if (AdsControl* ads = self.get()) ads->OnFailed(weak.lock(), error);
        });
    });
}

bool AdsControl::IsRewardLoaded(enmRewardedAdsType type) const {
    if (!rewarded_) return false;
    // A filled slot is not enough: an ad that was shown and destroyed stays there until a reload
    // replaces it.
    const auto& ad = (*rewarded_)[Slot(type)];
    return ad && ad->CanShowAd();
}

void AdsControl::ShowRewardedAd(enmRewardedAdsType type, Action resultCallback, Action cancelAdCallback) {
    // The callbacks are stored only when an ad is ready. Otherwise neither is taken; a load is
    // started if none is running, and the caller has to ask again.
    if (IsRewardLoaded(type)) {
        cancelCallback_ = std::move(cancelAdCallback);
        resultCallback_ = std::move(resultCallback);
        // A new flag for each showing: a late reward from the previous ad marks its own object and
        // cannot count for this one.
        auto showing = std::make_shared<Showing>();
        showing_ = showing;
        videoShowing_ = true;
        shell::SoundManager::Instance().MuteStartAd();
        engine().SetTimeScale(0);
        engine::MainLoopQueue* mainLoop = &engine().mainLoop();
        engine::Ref<AdsControl> self(this);
        (*rewarded_)[Slot(type)]->Show([mainLoop, self, showing](const ads::Reward&) {
            // Set at once on the calling thread, not in the posted task, so OnClosed sees the
            // reward even if its task runs before the one below. The release pairs with the
            // acquire there.
            showing->rewardEarned.store(true, std::memory_order_release);
            mainLoop->Post([self] {
                AdsControl* ads = self.get();
                if (ads && ads->resultCallback_) ads->resultCallback_();
            });
        });
        return;
    }
    if (!rewardedLoading_) LoadRewarded(type, true);
}

void AdsControl::OnOpened() {
    shell::SoundManager::Instance().MuteStartAd();
    engine().SetTimeScale(0);
}

// Ends the pause for closed and failed ads alike. The scale becomes 1 whatever it was before the
// ad.
void AdsControl::Restore(const std::shared_ptr<ads::RewardedAd>& ad) {
    if (ad) ad->Destroy();  // stays in its slot, no longer showable
    videoShowing_ = false;
    engine().SetTimeScale(1);
    shell::SoundManager::Instance().SetSoundConfig();
}

void AdsControl::OnClosed(const std::shared_ptr<ads::RewardedAd>& ad, const std::shared_ptr<Showing>& showing) {
    Restore(ad);
    const bool earned = showing && showing->rewardEarned.load(std::memory_order_acquire);
    // Runs after Restore, so the callback finds the time scale back at 1. A missing showing counts
    // as not earned; an earned one is answered through resultCallback_ instead.
    if (!earned && cancelCallback_) cancelCallback_();
}

void AdsControl::OnFailed(const std::shared_ptr<ads::RewardedAd>& ad, const ads::AdError& error) {
    engine::Log::Warning("rewarded ad failed to show: " + error.message);
    Restore(ad);
    // Listeners of the event learn of the failure; cancelCallback_ is not run here.
    onFailAd_.Raise();
}

void AdsControl::ShowMediationTestSuite() {
    if (sdk_) sdk_->OpenAdInspector([](std::optional<ads::AdError>) {});
}

engine::Event<>::Token AdsControl::AddOnFailAd(FailAdAction action) { return Instance().onFailAd_.Add(std::move(action)); }

// Uses registered instead of Instance(), so that removing a listener during shutdown does not
// create the component again.
void AdsControl::RemoveOnFailAd(engine::Event<>::Token token) {
    if (registered) registered->onFailAd_.Remove(token);
}

void AdsControl::ExposeState(nlohmann::json& state) const {
    state["_isInit"] = isInit_;
    state["adsSdkInit"] = adsSdkInit_;
    state["adsRateLog"] = adsRateLog_;
    state["rewardedLoading"] = rewardedLoading_;
    // JSON has no infinity or NaN, so a non-finite time is written as null.
    state["lastRewardTime"] = std::isfinite(lastRewardTime_) ? nlohmann::json(lastRewardTime_) : nlohmann::json();
    state["rewardEarned"] = rewardEarned();
    state["videoShowing"] = videoShowing_;
    auto& slots = state["rewarded"] = nlohmann::json::array();
    // The array stays empty until the first load creates the slots.
    if (rewarded_) {
        for (int i = 0; i < kRewardedAdsTypes; ++i) {
            const auto& ad = (*rewarded_)[static_cast<std::size_t>(i)];
            slots.push_back({{"kind", ToString(static_cast<enmRewardedAdsType>(i))},
                             {"ad", ad ? nlohmann::json(ad->responseId()) : nlohmann::json()},
                             {"loaded", IsRewardLoaded(static_cast<enmRewardedAdsType>(i))}});
        }
    }
    state["OnFailAd"] = onFailAd_.ListenerCount();
}

}  // namespace services
