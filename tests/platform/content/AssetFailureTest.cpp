// An asset that fails while loading or unloading is reported and the others
// still load and unload (at shutdown this is where stored state is saved).
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

#include "platform/content/DataAsset.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

struct Saver : DataAsset {
    bool failOnLoad = false, failOnUnload = false;
    std::vector<std::string>* saved = nullptr;
    void OnActivate() override {
        if (failOnLoad) throw std::runtime_error("store unavailable");
    }
    void OnDeactivate() override {
        if (failOnUnload) throw std::runtime_error("disk full");
        saved->push_back(name());
    }
};

TEST(AssetFailures, AreLoggedAndTheOtherAssetsStillUnload) {
    std::vector<std::string> saved;
    LogCapture log;
    {
        AssetDatabase assets;
        for (auto [path, load, unload] :
             {std::tuple{"a", false, false}, std::tuple{"b", true, true},
              std::tuple{"c", false, false}}) {
            auto s = std::make_unique<Saver>();
            s->failOnLoad = load;
            s->failOnUnload = unload;
            s->saved = &saved;
            EXPECT_TRUE(assets.Add(path, std::move(s)));
        }
        EXPECT_TRUE(assets.Find("b"));  // still loaded after its failure
    }
    EXPECT_EQ(saved, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("Asset 'b' failed while loading: store unavailable"));
    EXPECT_TRUE(log.Contains("Asset 'b' failed while unloading: disk full"));
}

}  // namespace
