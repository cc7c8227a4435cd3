// The layer and tag declaration: the shipped file, lookups and masks, and
// clear errors for bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/app/ContentFolder.h"
#include "platform/physics/Layers.h"

using namespace platform;

namespace {

// "Default" and "Ignore Raycast" are checked at exact numbers, but "Horse" only at 8 or above, so
// the shipped file may move it among those slots without breaking this test.
TEST(TagsAndLayers, TheShippedFileLoadsAndNamesTheGameLayers) {
    TagsAndLayers d;
    std::string error;
    ASSERT_TRUE(d.LoadFile(TagsAndLayers::DefaultPath(), error)) << error;
    EXPECT_EQ(d.NameToLayer("Default"), 0);
    EXPECT_EQ(d.NameToLayer("Ignore Raycast"), 2);
    EXPECT_GE(d.NameToLayer("Horse"), 8);
    EXPECT_TRUE(d.HasTag("SoapParticle"));
    EXPECT_TRUE(d.HasTag("Untagged"));
}

TEST(TagsAndLayers, LookupsAndMasksFollowTheActiveDeclaration) {
    TagsAndLayers d;
    std::string error;
    // A layer's number is its place in the list, so the empty strings hold slots open: five of
    // them after "Ignore Raycast" (2) fill 3 to 7 and put "Horse" at 8.
    ASSERT_TRUE(
        d.Parse(R"({"layers": ["Default", "", "Ignore Raycast", "", "", "", "", "", "Horse"],
                            "tags": ["Player"]})",
                "test", error))
        << error;
    // LayerMask's static lookups read the active declaration, which outlives this test, so the
    // last line sets the defaults again for the tests that follow.
    TagsAndLayers::SetActive(d);
    EXPECT_EQ(LayerMask::NameToLayer("Horse"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("horse"), -1);  // names are case-sensitive
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);       // unnamed layers are not found by ""
    EXPECT_EQ(LayerMask::LayerToName(8), "Horse");
    EXPECT_EQ(LayerMask::LayerToName(1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // An unknown name adds no bit and does not spoil the rest: 1 | 256 = 257.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Horse", "Missing"}), (1 << 0) | (1 << 8));
    EXPECT_TRUE(TagsAndLayers::Active().HasTag("Untagged"));  // always declared
    TagsAndLayers::SetActive(TagsAndLayers::Defaults());
}

// A game started with --content reads that folder's declaration, not the
// source tree's.
TEST(TagsAndLayers, TheActiveDeclarationComesFromTheContentFolderInUse) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("layers_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "layers.json") << R"({"layers": ["Default", "Paddock"], "tags": []})";
    ContentFolder::SetOverride(dir.string());
    // Forgotten after the override is set, so that the next lookup takes its declaration from the
    // new folder.
    TagsAndLayers::ForgetActive();
    EXPECT_EQ(TagsAndLayers::DefaultPath(), (dir / "layers.json").string());
    EXPECT_EQ(LayerMask::NameToLayer("Paddock"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Horse"), -1);
    // Both steps are undone in the same order; otherwise later tests in this process would look
    // for a folder that is about to be removed.
    ContentFolder::SetOverride("");
    TagsAndLayers::ForgetActive();
    EXPECT_GE(LayerMask::NameToLayer("Horse"), 8);
    std::filesystem::remove_all(dir);
}

TEST(TagsAndLayers, BadFilesAreRefusedWithTheReasonAndChangeNothing) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "expected an object"},
        {R"({"layer": []})", "unknown key \"layer\""},
        {R"({"layers": "Default"})", "\"layers\" must be a list"},
        {R"({"layers": [1]})", "layer 0 is not a string"},
        {R"({"layers": ["A", "B", "A"]})", "\"A\" is used twice (layers 0 and 2)"},
        {R"({"tags": ["A", "A"]})", "tag \"A\" is declared twice"},
        {R"({"tags": [""]})", "tag 0 is not a non-empty string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TagsAndLayers d = TagsAndLayers::Defaults();
        std::string error;
        EXPECT_FALSE(d.Parse(c.text, "layers.json", error));
        EXPECT_NE(error.find("layers.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // "Water" still at 4 shows that a refused text leaves nothing behind, even one such as
        // ["A", "B", "A"] whose first two names are good.
        EXPECT_EQ(d.NameToLayer("Water"), 4);
    }
    // Unnamed layers may repeat, so 33 of them break no rule but the limit of 32.
    std::string many = R"({"layers": [)";
    for (int i = 0; i < 33; ++i) many += std::string(i ? "," : "") + "\"\"";
    many += "]}";
    TagsAndLayers d;
    std::string error;
    EXPECT_FALSE(d.Parse(many, "layers.json", error));
    EXPECT_NE(error.find("33 layers"), std::string::npos) << error;
    EXPECT_FALSE(d.LoadFile("/nonexistent/layers.json", error));
    EXPECT_NE(error.find("/nonexistent/layers.json: cannot be opened"), std::string::npos);
}

}  // namespace
