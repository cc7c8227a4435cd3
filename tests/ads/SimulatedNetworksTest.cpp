// The simulated networks as the game meets them: answers after the load
// delay at the start of the next frame, fills that depend on the rate and the
// ids, shows that open and then finish, skip or fail as chosen, placements
// that load by themselves, and the overlay that draws it all.
#include <gtest/gtest.h>

#include <thread>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"

namespace ads_test {
namespace {

using namespace platform;

// The baseline for these tests, and the source of the clock times they spell out: AdMob answers a
// load after 1 s, VideoNetwork after 0.5 s with a retry 2 s after no fill, and videos last 3 s.
// Changing a delay here moves literals such as "0.6 ready video".
AdSettings Settings() {
    AdSettings s;
    s.admob.appId = "app";
    s.admob.ids = {"banner", "inter", "rewarded"};
    s.admob.loadDelay = 1;
    s.admob.videoLength = 3;
    s.videoNetwork.appId = "game";
    s.videoNetwork.loadDelay = 0.5;
    s.videoNetwork.retryDelay = 2;
    s.videoNetwork.videoLength = 3;
    s.seed = 7;
    return s;
}

// The fixture is itself the VideoNetwork listener and also subscribes to AdMob's rewarded events.
// Both feed one list, so a test can check the order and the time of what arrives.
class Networks : public ::testing::Test, public VideoNetworkListener {
  protected:
    Engine engine;
    // These three point into the module added to the engine; the fixture does not free them.
    AdNetworks* networks = nullptr;
    SimulatedAdMob* admob = nullptr;
    SimulatedVideoNetwork* video = nullptr;
    std::vector<std::string> heard;  // "<time> <event>", on the main thread only
    std::thread::id mainThread = std::this_thread::get_id();

    // Separate from SetUp so that a derived fixture can pass other settings. AdMob is initialized
    // here, but VideoNetwork is left to the tests that want it, because its placements begin to
    // load by themselves once it is initialized.
    void Start(const AdSettings& s = Settings()) {
        networks = &engine.AddModule<AdNetworks>(engine, s);
        admob = networks->simulatedAdMob();
        video = networks->simulatedVideoNetwork();
        admob->Initialize("app", {});
        admob->SubscribeRewardedVideoEvents(
            [this](const std::string& e, const std::string&) { Hear(e); });
        video->AddListener(this);
    }
    void SetUp() override { Start(); }

    // The networks work on other threads, so each event checks that it was handed over to the main
    // one. The time has one decimal, which fits the 0.1 s steps of Run.
    void Hear(const std::string& what) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        heard.push_back(fmt::format("{:.1f} {}", engine.time().realtimeSinceStartup, what));
    }
    void OnVideoNetworkReady(std::string p) override { Hear("ready " + p); }
    void OnVideoNetworkDidError(std::string m) override { Hear("error " + m); }
    void OnVideoNetworkDidStart(std::string p) override { Hear("start " + p); }
    // The result is written as its number. In the expectations below, 2 is a video watched to its
    // end and 0 one that failed.
    void OnVideoNetworkDidFinish(std::string p, VideoShowResult r) override {
        Hear(fmt::format("finish {} {}", p, int32_t(r)));
    }

    // Adding 0.5 rounds to the nearest count of frames: 0.7 s gives 7.5, cut to 7 steps. A plain
    // cast could lose a frame when the float product falls just short of a whole number.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 10 + 0.5f); ++i) engine.Step(0.1f);
    }
    // Swapping hands over the events so far and leaves the list empty, so each call returns just
    // what came since the one before.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(heard);
        return out;
    }
};

TEST_F(Networks, LoadsAreAnsweredAfterTheirDelayAtTheNextFrameAndFilledOnlyForKnownIdsAndRates) {
    const struct {
        const char* name;
        const char* appId;
        const char* unit;
        double fillRate;
        const char* answer;
    } cases[] = {
        {"filled", "app", "rewarded", 1, "onRewardedVideoLoaded"},
        {"never filled", "app", "rewarded", 0, "onRewardedVideoFailedToLoad"},
        {"unknown unit", "app", "other", 1, "onRewardedVideoFailedToLoad"},
        {"no unit", "app", "", 1, "onRewardedVideoFailedToLoad"},
        {"unknown app", "wrong", "rewarded", 1, "onRewardedVideoFailedToLoad"},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        AdSettings s = Settings();
        s.admob.fillRate = c.fillRate;
        admob->settings(s.admob);
        // Initialized again in each row, because the app id is one of the things that decide
        // whether a load is filled.
        admob->Initialize(c.appId, {});
        // The engine's clock runs on through the rows, so the expected time is counted from here:
        // a load asked for at 2.2 would be heard at 3.3.
        const double start = engine.time().realtimeSinceStartup;
        admob->LoadRewardedVideo(c.unit);
        Run(0.9f);
        EXPECT_EQ(Take(), std::vector<std::string>{});
        Run(0.2f);  // due at +1.0 s, heard at the start of the frame after
        EXPECT_EQ(Take(),
                  std::vector<std::string>{fmt::format("{:.1f} {}", start + 1.1, c.answer)});
        EXPECT_EQ(admob->IsRewardedVideoReady(), std::string(c.answer) == "onRewardedVideoLoaded");
        if (admob->IsRewardedVideoReady()) admob->NextShow(AdShowOutcome::Empty);  // drops it
        // Empty would stay in force and leave the following rows without a fill, so the default
        // way of showing is put back.
        admob->NextShow(AdShowOutcome::Player);
    }
}

TEST_F(Networks, ARewardedVideoOpensThenEndsAsChosenAndIsNotReadyOnceShown) {
    const struct {
        const char* name;
        AdShowOutcome outcome;
        float closeAfter;  // < 0: not closed
        std::vector<std::string> events;
    } cases[] = {
        {"watched",
         AdShowOutcome::Player,
         -1,
         {"onRewardedVideoStarted", "onRewardedVideoCompleted", "onRewardedVideoClosed"}},
        {"closed early",
         AdShowOutcome::Player,
         1,
         {"onRewardedVideoStarted", "onRewardedVideoClosed"}},
        {"finish",
         AdShowOutcome::Finish,
         -1,
         {"onRewardedVideoStarted", "onRewardedVideoCompleted", "onRewardedVideoClosed"}},
        {"skip", AdShowOutcome::Skip, -1, {"onRewardedVideoStarted", "onRewardedVideoClosed"}},
        {"fail", AdShowOutcome::Fail, -1, {"onRewardedVideoFailedToShow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        admob->LoadRewardedVideo("rewarded");
        // Covers the 1 s load delay and the frame in which the answer is heard. The Take below
        // then drops the loaded event, leaving the events of the show.
        Run(1.2f);
        ASSERT_TRUE(admob->IsRewardedVideoReady());
        Take();
        admob->NextShow(c.outcome);
        admob->ShowRewardedVideo();
        // Checked before any frame runs: the call itself uses the video up, so a second show
        // cannot start from the same load.
        EXPECT_FALSE(admob->IsRewardedVideoReady());
        if (c.closeAfter >= 0) {
            Run(c.closeAfter);
            // Closing after 1 s of a 3 s video leaves about 2 s. The tolerance is a little over
            // one frame, since the show opens on a frame and not at the moment of the call.
            EXPECT_NEAR(admob->remaining(), 3 - c.closeAfter, 0.11);
            admob->Close();
        }
        // Longer than the whole 3 s video, so a late event, such as a completion after an early
        // close, would be in the list too.
        Run(4);
        std::vector<std::string> events;
        // Cuts the time and its space, as the rows run at different times and only the order of
        // events is compared.
        for (const std::string& h : Take()) events.push_back(h.substr(h.find(' ') + 1));
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(admob->shown(), nullptr);
    }
}

TEST_F(Networks, AVideoRunsItsWholeLengthOnTheRealClockAndEmptyMeansNothingIsReady) {
    admob->LoadRewardedVideo("rewarded");
    Run(1.2f);
    admob->ShowRewardedVideo();
    engine.time().timeScale = 0;  // a paused game still plays the video
    // The video lasts 3 s: after 2.9 s it must still be up, and after 3.2 s it must be gone. Game
    // time stands still meanwhile, so a countdown on scaled time would never end.
    Run(2.9f);
    EXPECT_NE(admob->shown(), nullptr);
    Run(0.3f);
    EXPECT_EQ(admob->shown(), nullptr);
    EXPECT_EQ(admob->CountRequests("onRewardedVideoCompleted"), 1u);

    // Set before the loads, because it acts on their answers: both come back unfilled within the 2
    // s.
    admob->NextShow(AdShowOutcome::Empty);
    admob->LoadInterstitial("inter");
    admob->LoadRewardedVideo("rewarded");
    Run(2);
    EXPECT_FALSE(admob->IsInterstitialReady() || admob->IsRewardedVideoReady());
    admob->ShowRewardedVideo();  // nothing loaded: nothing happens
    Run(1);
    EXPECT_EQ(admob->shown(), nullptr);
}

TEST_F(Networks, VideoNetworkLoadsItsPlacementsRetriesAfterNoFillAndReloadsAfterAShow) {
    video->Initialize("game", false);
    // The 0.5 s load delay is heard one frame later, at 0.6. Nothing here asks for a load;
    // initializing starts one for each placement.
    Run(0.7f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"0.6 ready video", "0.6 ready rewardedVideo"}));
    EXPECT_TRUE(video->IsReady() && video->IsReady("rewardedVideo"));

    // Asked for between frames: answered in the next frame, heard in the one after.
    video->Show("rewardedVideo");
    // Runs from 0.7 to 4.4. The show asked for at 0.7 starts at 0.9, its 3 s end at 3.9, and the
    // placement is loaded again 0.5 s after that, at 4.4.
    Run(3.7f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"0.9 start rewardedVideo", "3.9 finish rewardedVideo 2",
                                        "4.4 ready rewardedVideo"}));
    // The default placement is an interstitial: the player's close ends it, watched.
    video->Show();
    // The default placement, shown at 4.4, starts at 4.6. The close at 4.9 is heard at 5.1 and
    // gives result 2, where closing a rewarded video early does not count as completed.
    Run(0.5f);
    video->Close();
    Run(0.2f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"4.6 start video", "5.1 finish video 2"}));

    video->NextShow(AdShowOutcome::Empty);
    Run(3.5f);
    EXPECT_FALSE(video->IsReady());
    // The 2.5 s between the two is the retry delay of 2 s plus the load delay of 0.5 s.
    EXPECT_EQ(video->CountRequests("no fill video"), 2u);  // at 5.5 and again 2.5 s later
    // Unlike Empty, Fail lets the placement load and spoils the show instead. The 3 s that follow
    // leave room for one more retry, which takes 2.5 s.
    video->NextShow(AdShowOutcome::Fail);
    Run(3);
    ASSERT_TRUE(video->IsReady());
    Take();
    const double shownAt = engine.time().realtimeSinceStartup;
    video->Show();
    Run(0.2f);
    // A failed show gives a finish with result 0 and no start before it.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{fmt::format("{:.1f} finish video 0", shownAt + 0.2)}));
}

class CappedNetworks : public Networks {
  protected:
    // Does not call the base SetUp, which would add the module and its subscriptions a first time
    // with the uncapped settings.
    void SetUp() override {
        AdSettings s = Settings();
        s.interstitialCap = {60, 120};
        Start(s);
    }
};

TEST_F(CappedNetworks, HoldBothNetworksInterstitialsBackButNotRewardedVideos) {
    video->Initialize("game", false);
    admob->LoadInterstitial("inter");
    admob->LoadRewardedVideo("rewarded");
    Run(2);
    // Loaded, but inside the first minute neither interstitial is ready.
    EXPECT_FALSE(admob->IsInterstitialReady());
    EXPECT_FALSE(video->IsReady());
    EXPECT_TRUE(admob->IsRewardedVideoReady());
    EXPECT_TRUE(video->IsReady("rewardedVideo"));
    // Both shows are asked for in spite of the answers above, to check that the cap also holds for
    // a caller that does not look at readiness first.
    admob->ShowInterstitial();
    video->Show();
    Run(0.5f);
    EXPECT_EQ(admob->shown(), nullptr);
    EXPECT_EQ(video->shown(), nullptr);
    EXPECT_EQ(admob->requests().back(), "show interstitial: held back by the frequency cap");
    admob->LoadInterstitial("inter");  // the refresh timer's request keeps the loaded one
    EXPECT_EQ(admob->CountRequests("load interstitial"), 1u);

    Run(57.6f);  // 60.1 s into the session
    ASSERT_TRUE(admob->IsInterstitialReady());
    EXPECT_TRUE(video->IsReady());
    admob->ShowInterstitial();
    Run(0.2f);
    admob->Close();
    Run(0.2f);
    // One interstitial, whichever network, then two minutes of none.
    const struct {
        // Added to the rows before it. The first interstitial is shown and closed by 60.5 s, so
        // the checks fall at about 62.5, 179.5 and 181 s, the last two on either side of the end
        // of the 120 s pause.
        float after;
        bool ready;
    } steps[] = {{2, false}, {117, false}, {1.5f, true}};
    // The show used up the loaded interstitial. With a new one loaded before the first check, the
    // cap alone can hold AdMob back.
    admob->LoadInterstitial("inter");
    for (auto step : steps) {
        Run(step.after);
        SCOPED_TRACE(engine.time().realtimeSinceStartup);
        EXPECT_EQ(video->IsReady(), step.ready);
        EXPECT_EQ(admob->IsInterstitialReady(), step.ready);
        EXPECT_TRUE(video->IsReady("rewardedVideo"));
    }
    video->Show();
    Run(0.2f);
    ASSERT_NE(video->shown(), nullptr);
    video->Close();
    Run(0.2f);
    EXPECT_FALSE(admob->IsInterstitialReady());  // the other network's show counts too
}

TEST_F(Networks, ShownBannersAndFullScreenAdsAreDrawnByTheOverlayWhoseCloseButtonSkipsAVideo) {
    SceneObject* canvas = engine.CreateObject("AdCanvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    SceneObject* overlayObject = engine.CreateObject("Overlay", canvas);
    // Stays inactive until its views and countdown are set, so the overlay does not start with
    // empty fields. The views are inactive as well, so one found active later was switched on by
    // the overlay.
    overlayObject->SetActive(false);
    auto* overlay = overlayObject->AddComponent<AdOverlay>();
    auto view = [&](const char* name) {
        SceneObject* o = engine.CreateObject(name, overlayObject);
        o->SetActive(false);
        return o->AddComponent<ui::RectTransform>();
    };
    overlay->smallBanner = view("Small");
    overlay->bigBanner = view("Big");
    overlay->interstitial = view("Interstitial");
    overlay->rewarded = view("Rewarded");
    overlay->countdown = engine.CreateObject("Countdown", overlay->rewarded->sceneObject())
                             ->AddComponent<ui::Text>();
    overlay->countdownFormat = "Reward in {0}";
    overlayObject->SetActive(true);

    admob->ShowBannerRelative("banner", AdSize{200, 200}, AdPosition::BottomRight, 8,
                              "defaultBigBanner");
    // Half a second is inside the 1 s load delay; the next 0.7 s go past it.
    Run(0.5f);
    EXPECT_FALSE(overlay->bigBanner->sceneObject()->activeSelf());  // not yet filled
    Run(0.7f);
    ASSERT_TRUE(overlay->bigBanner->sceneObject()->activeSelf());
    // BottomRight becomes the anchor (1, 0), and the offset of 8 lifts the banner from the bottom
    // edge. Its 200 by 200 size selects the big view, so the small one stays hidden.
    EXPECT_EQ(overlay->bigBanner->anchorMin(), Vector2(1, 0));
    EXPECT_EQ(overlay->bigBanner->anchoredPosition(), Vector2(0, 8));
    EXPECT_EQ(overlay->bigBanner->sizeDelta(), Vector2(200, 200));
    EXPECT_FALSE(overlay->smallBanner->sceneObject()->activeSelf());
    // The banner is removed by the name given when it was shown, not by its ad unit.
    admob->RemoveBanner("defaultBigBanner");
    Run(0.1f);
    EXPECT_FALSE(overlay->bigBanner->sceneObject()->activeSelf());

    admob->LoadRewardedVideo("rewarded");
    Run(1.1f);
    admob->ShowRewardedVideo();
    Run(1.05f);
    EXPECT_TRUE(overlay->rewarded->sceneObject()->activeSelf());
    EXPECT_FALSE(overlay->interstitial->sceneObject()->activeSelf());
    // About one second of the three has been played, and the whole seconds left take the place of
    // {0}.
    EXPECT_EQ(overlay->countdown->text(), "Reward in 2");
    Take();
    overlay->Close();
    Run(0.2f);
    EXPECT_FALSE(overlay->rewarded->sceneObject()->activeSelf());
    // Drops a time such as "3.6 ", which is four characters as long as the clock is below 10 s. A
    // longer test before this point would need another cut.
    EXPECT_EQ(Take().back().substr(4), "onRewardedVideoClosed");

    // An interstitial stays up until its close button.
    admob->LoadInterstitial("inter");
    Run(1.1f);
    admob->ShowInterstitial();
    // Far longer than the 3 s of a video, to show that an interstitial has no end of its own.
    Run(10);
    EXPECT_TRUE(overlay->interstitial->sceneObject()->activeSelf());
    EXPECT_FALSE(overlay->rewarded->sceneObject()->activeSelf());
    overlay->Close();
    Run(0.2f);
    EXPECT_FALSE(overlay->interstitial->sceneObject()->activeSelf());
    EXPECT_EQ(admob->requests().back(), "finished");

    LogCapture log;
    // An unknown name is reported in the log, with the name in quotes.
    overlay->NextAdMobShow("later");
    EXPECT_TRUE(log.Contains("'later' is not an outcome"));
}

TEST(AdSettingsFile, TheShippedFileLoadsAndBadFilesAreRefusedWholeNamingTheKey) {
    AdSettings shipped;
    std::string error;
    ASSERT_TRUE(AdSettings::Load(std::string(HORSE_SOURCE_DIR) + "/content/settings/ads.json",
                                 shipped, error))
        << error;
    EXPECT_EQ(shipped.defaultPlacement, "video");
    EXPECT_EQ(shipped.interstitialCap.firstAfter, 60);
    EXPECT_EQ(shipped.interstitialCap.every, 120);
    EXPECT_FALSE(shipped.admob.ids.empty());

    // The errors are fragments looked up inside the message, so wording around them may change.
    // Names are matched exactly: fillrate is refused although fillRate exists, and retryDelay,
    // valid for VideoNetwork, is refused under admob.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "not valid JSON"},
        {"[1]", "expected an object"},
        {R"({"admob": {"loadDelay": -1}})", "admob: \"loadDelay\" must be between 0 and 3600"},
        {R"({"admob": {"fillRate": 1.5}})", "admob: \"fillRate\" must be between 0 and 1"},
        {R"({"admob": {"fillrate": 1}})", "admob: \"fillrate\" is not a setting"},
        {R"({"admob": {"retryDelay": 1}})", "admob: \"retryDelay\" is not a setting"},
        {R"({"admob": {"show": "maybe"}})", "admob: \"show\" must be one of"},
        {R"({"admob": {"units": ["a", 3]}})", "\"units\" must be a list of non-empty strings"},
        {R"({"videoNetwork": {"videoLength": 0}})", "\"videoLength\" must be between 0.1 and 600"},
        {R"({"videoNetwork": {"defaultPlacement": "other"}})",
         "'other' is not one of the placements"},
        {R"({"videoNetwork": 3})", "\"videoNetwork\" must be an object"},
        {R"({"seed": 1.5})", "\"seed\" must be a whole number"},
        {R"({"interstitialCap": 60})", "\"interstitialCap\" must be an object"},
        {R"({"interstitialCap": {"every": -1}})",
         "interstitialCap: \"every\" must be between 0 and 86400"},
        {R"({"interstitialCap": {"firstAfter": "soon"}})",
         "interstitialCap: \"firstAfter\" must be a number"},
        {R"({"interstitialCap": {"first": 60}})", "interstitialCap: \"first\" is not a setting"},
        {R"({"seed": 1e400})", "out of range"},
        {R"({"generated by": 7})", "\"generated by\" must be a string"},
        {R"({"admob": {"generated by": "x"}})", "admob: \"generated by\" is not a setting"},
    };
    for (auto c : cases) {
        // Starts from the loaded settings and not from an empty object, so a parse that wrote some
        // values before failing would show in the ids compared below.
        AdSettings s = shipped;
        // Without this, a message left from the row before could satisfy the search.
        error.clear();
        EXPECT_FALSE(AdSettings::Parse(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(s.admob.ids, shipped.admob.ids);  // unchanged
    }
    AdSettings s;
    // Notes under "//" and "generated by" are accepted at the top level, while the table above
    // refuses "generated by" inside admob.
    ASSERT_TRUE(AdSettings::Parse(R"({"//": "note", "generated by": "scripts/make-x",
                                      "admob": {"show": "fail", "fillRate": 0.25}})",
                                  s, error))
        << error;
    EXPECT_EQ(s.admob.show, AdShowOutcome::Fail);
    EXPECT_EQ(s.admob.fillRate, 0.25);
}

}  // namespace
}  // namespace ads_test
