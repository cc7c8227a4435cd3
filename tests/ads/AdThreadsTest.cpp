// Both simulated networks answering from their own threads at random moments
// while the main thread plays on: every notification is heard on the main
// thread, every show ends exactly once, and a reward armed before each show
// is paid exactly once per completed video. Built on its own under
// ThreadSanitizer by scripts/test-tsan-ads, so it uses the networks and the
// main-thread queue alone, without the engine.
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedVideoNetwork.h"
#include "platform/core/Log.h"

namespace ads_test {
namespace {

using namespace platform;

struct Ledger {
    int32_t shows = 0, ended = 0, completed = 0, paid = 0, wrongThread = 0, unexpected = 0;
    bool showing = false, armed = false;

    void Show() {
        armed = true;  // recorded before the show is asked for
        showing = true;
        ++shows;
    }
    void Complete() {
        ++completed;
        if (armed) ++paid;
        armed = false;
    }
    void End() {
        if (!showing) ++unexpected;
        showing = false;
        ++ended;
    }
};

class Listener : public VideoNetworkListener {
  public:
    Ledger& ledger;
    std::thread::id main;
    Listener(Ledger& l, std::thread::id m) : ledger(l), main(m) {}
    void Check() { ledger.wrongThread += std::this_thread::get_id() != main; }
    void OnVideoNetworkReady(std::string) override { Check(); }
    void OnVideoNetworkDidError(std::string) override { Check(); }
    void OnVideoNetworkDidStart(std::string) override { Check(); }
    void OnVideoNetworkDidFinish(std::string, VideoShowResult r) override {
        Check();
        if (r == VideoShowResult::Finished) ledger.Complete();
        ledger.End();
    }
};

TEST(AdThreads,
     ManyShowsAgainstNetworksAnsweringFromTheirThreadsEachEndOnceAndPayOncePerCompletion) {
    Log::enabled(false);
    const std::thread::id main = std::this_thread::get_id();
    MainThreadQueue queue;
    Ledger admobLedger, videoLedger;
    bool loading = false;
    SimulatedNetworkSettings settings;
    settings.videoLength = 0.3;
    settings.retryDelay = 0.1;
    settings.fillRate = 0.8;
    {
        SimulatedAdMob admob(queue, settings, 11);
        SimulatedNetworkSettings videoSettings = settings;
        videoSettings.ids = {"video", "rewardedVideo"};
        SimulatedVideoNetwork video(queue, videoSettings, "video", 12);
        admob.worker().jitter(300);
        video.worker().jitter(300);
        admob.Initialize("app", {});
        admob.SubscribeRewardedVideoEvents([&](const std::string& e, const std::string&) {
            admobLedger.wrongThread += std::this_thread::get_id() != main;
            if (e == AdMobBridge::kRewardedVideoCompleted) admobLedger.Complete();
            if (e == "onRewardedVideoClosed" || e == "onRewardedVideoFailedToShow")
                admobLedger.End();
            if (e == "onRewardedVideoLoaded" || e == "onRewardedVideoFailedToLoad") loading = false;
        });
        Listener listener(videoLedger, main);
        video.AddListener(&listener);
        video.Initialize("game", false);

        std::mt19937 random(5);
        auto chance = [&](double p) {
            return std::uniform_real_distribution<double>(0, 1)(random) < p;
        };
        const AdShowOutcome outcomes[] = {AdShowOutcome::Player, AdShowOutcome::Finish,
                                          AdShowOutcome::Skip, AdShowOutcome::Fail};
        constexpr int32_t kShows = 150;
        double now = 0;
        bool admobClosed = false, videoClosed = false;
        for (long frame = 0; frame < 2000000; ++frame) {
            if (admobLedger.ended >= kShows && videoLedger.ended >= kShows) break;
            now += std::uniform_real_distribution<double>(0.005, 0.1)(random);
            queue.Drain();
            admob.AdvanceTo(now);
            video.AdvanceTo(now);
            if (admob.IsRewardedVideoReady()) loading = false;
            // Random delays per request, taken by the request that follows.
            settings.loadDelay = std::uniform_real_distribution<double>(0, 0.2)(random);
            admob.settings(settings);
            if (admobLedger.shows < kShows && !admobLedger.showing) {
                if (admob.IsRewardedVideoReady()) {
                    admob.NextShow(outcomes[random() % 4]);
                    admobLedger.Show();
                    admob.ShowRewardedVideo();
                    admobClosed = false;
                } else if (!loading) {
                    admob.LoadRewardedVideo("rewarded");
                    loading = true;
                }
            }
            if (videoLedger.shows < kShows && !videoLedger.showing &&
                video.IsReady("rewardedVideo")) {
                video.NextShow(outcomes[random() % 4]);
                videoLedger.Show();
                video.Show("rewardedVideo");
                videoClosed = false;
            }
            // The player's close races the end of the video on the worker.
            if (admob.shown() && !admobClosed && chance(0.3)) admob.Close(), admobClosed = true;
            if (video.shown() && !videoClosed && chance(0.3)) video.Close(), videoClosed = true;
            std::this_thread::yield();
        }
        for (Ledger* l : {&admobLedger, &videoLedger}) {
            EXPECT_EQ(l->shows, kShows);
            EXPECT_EQ(l->ended, kShows);  // each show ended exactly once
            EXPECT_EQ(l->unexpected, 0);
            EXPECT_EQ(l->wrongThread, 0);
            EXPECT_GT(l->completed, 0);
            EXPECT_EQ(l->paid, l->completed);  // armed before every show, paid once each
        }
        EXPECT_EQ(int64_t(admob.CountRequests("onRewardedVideoCompleted")), admobLedger.completed);
        // The networks stop with answers still on their way.
        admob.LoadRewardedVideo("rewarded");
        video.Show("rewardedVideo");
    }
    queue.Drain();  // what the stopped networks handed over is dropped
    Log::enabled(true);
}

}  // namespace
}  // namespace ads_test
