// The small main menu of the horse tests with the ad object added: the facade
// and the reward controller on one object, over recording networks that
// answer at once and whose readiness a test sets. Calls() lists what the game
// asked of the networks, in order.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/RewardedVideoController.h"
#include "ads/VantrelAds.h"
#include "horse/MenuFixture.h"
#include "platform/ads/AdNetworks.h"

namespace ads_test {

using namespace platform;

using Calls = std::vector<std::string>;

class FakeAdMob : public AdMobBridge {
  public:
    explicit FakeAdMob(Calls& calls) : calls_(calls) {}
    bool interstitialReady = false, rewardedReady = false;
    // Runs inside ShowRewardedVideo, as a network that answers at once would.
    std::function<void()> onShowRewarded;
    AdRequestProperties properties;
    std::vector<std::pair<int32_t, RewardedVideoHandler>> handlers;

    void Initialize(const std::string& appId, const AdRequestProperties& p) override {
        properties = p;
        calls_.push_back("admob init " + appId);
    }
    void ShowBannerRelative(const std::string& unit, AdSize size, AdPosition position,
                            int32_t margin, const std::string& name) override {
        calls_.push_back(fmt::format("banner {} {} {}x{} {} {}", name, unit, size.width,
                                     size.height, int32_t(position), margin));
    }
    void RemoveBanner(const std::string& name) override { calls_.push_back("remove " + name); }
    void LoadInterstitial(const std::string& unit) override {
        calls_.push_back("load interstitial " + unit);
    }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override {
        interstitialReady = false;
        calls_.push_back("admob interstitial");
    }
    void LoadRewardedVideo(const std::string& unit) override {
        calls_.push_back("load rewarded " + unit);
    }
    bool IsRewardedVideoReady() const override { return rewardedReady; }
    void ShowRewardedVideo() override {
        rewardedReady = false;
        calls_.push_back("admob rewarded");
        if (onShowRewarded) onShowRewarded();
    }
    int32_t SubscribeRewardedVideoEvents(RewardedVideoHandler h) override {
        handlers.emplace_back(int32_t(handlers.size()) + 1, std::move(h));
        return handlers.back().first;
    }
    void UnsubscribeRewardedVideoEvents(int32_t id) override {
        std::erase_if(handlers, [id](const auto& h) { return h.first == id; });
    }
    void Raise(const std::string& event) {
        auto copy = handlers;
        for (auto& [id, h] : copy) h(event, "");
    }

  private:
    Calls& calls_;
};

class FakeVideoNetwork : public VideoNetwork {
  public:
    explicit FakeVideoNetwork(Calls& calls) : calls_(calls) {}
    bool defaultReady = false, rewardedReady = false;
    std::vector<VideoNetworkListener*> listeners;

    void Initialize(const std::string& gameId, bool testMode) override {
        calls_.push_back("video init " + gameId + (testMode ? " test" : ""));
    }
    void AddListener(VideoNetworkListener* l) override { listeners.push_back(l); }
    void RemoveListener(VideoNetworkListener* l) override { std::erase(listeners, l); }
    bool IsReady() const override { return defaultReady; }
    bool IsReady(const std::string& p) const override {
        return p == "rewardedVideo" && rewardedReady;
    }
    void Show() override { calls_.push_back("video default"); }
    void Show(const std::string& p) override { calls_.push_back("video " + p); }
    void Finish(const std::string& placement, VideoShowResult result) {
        auto copy = listeners;
        for (auto* l : copy) l->OnVideoNetworkDidFinish(placement, result);
    }

  private:
    Calls& calls_;
};

class Ads : public menu_test::Menu {
  protected:
    Calls calls;
    FakeAdMob* admob = nullptr;
    FakeVideoNetwork* video = nullptr;
    VantrelAds* ads = nullptr;
    RewardedVideoController* controller = nullptr;

    void SetUp() override {
        Menu::SetUp();
        InstallFakes();
    }
    // The game ends while `calls` still exists: shutting down removes banners
    // through the fakes, which record into it (after it, they would write into
    // a destroyed vector).
    void TearDown() override { engine.reset(); }

    void InstallFakes() {
        auto a = std::make_unique<FakeAdMob>(calls);
        auto v = std::make_unique<FakeVideoNetwork>(calls);
        admob = a.get();
        video = v.get();
        AdNetworks::Current()->Replace(std::move(a), std::move(v));
    }

    // An ad object like the menu's; `configure` sets the facade's fields
    // before its creation moments run.
    VantrelAds* AddFacade(const std::string& tag,
                          RewardedAdNetwork network = RewardedAdNetwork::Admob) {
        SceneObject* o = engine->CreateObject("Ads" + tag);
        o->SetActive(false);
        auto* facade = o->AddComponent<VantrelAds>();
        facade->admobAppID = "app" + tag;
        facade->admobBannerID = "banner" + tag;
        facade->admobBigBannerID = "big" + tag;
        facade->admobInterstitialID = "inter" + tag;
        facade->admobRewardedID = "rewarded" + tag;
        facade->videoNetworkAdsID = "game" + tag;
        facade->rewardedAdNetwork = network;
        auto* c = o->AddComponent<RewardedVideoController>();
        o->SetActive(true);
        if (!ads) {
            ads = facade;
            controller = c;
        }
        return facade;
    }

    // Steps whole frames of 0.1 s until `seconds` have passed.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) Step(0.1f);
    }

    Calls Take() {
        Calls out;
        out.swap(calls);
        return out;
    }
};

}  // namespace ads_test
