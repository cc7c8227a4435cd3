// Game::RegisterAllTypes is the only registration a program gets: every type
// that shipped content names must be reachable from it, calling it again must
// leave the registry as it was, and no file of src/ may fall back to
// registering from a static initialiser (which only works while every archive
// is linked whole).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "care/CareTypes.h"
#include "game/AllTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"

namespace {

using platform::TypeRegistry;

// Type names a content file writes: a component's or data asset's "type"
// (not a field of that name inside "fields") and the "component" that an
// override or a reference picks, wherever it stands.
void CollectTypeNames(const nlohmann::json& j, bool insideFields, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const bool names = it.key() == "component" || (it.key() == "type" && !insideFields);
            if (names && it->is_string()) out.insert(it->get<std::string>());
            CollectTypeNames(*it, insideFields || it.key() == "fields", out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectTypeNames(e, insideFields, out);
    }
}

TEST(AllTypes, EveryTypeNamedInShippedContentIsRegistered) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> firstFile;  // name -> a file that names it
    for (const auto& entry : fs::recursive_directory_iterator(HORSE_SOURCE_DIR "/content")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << entry.path() << " is not JSON";
        std::set<std::string> names;
        CollectTypeNames(doc, false, names);
        const std::string rel = fs::relative(entry.path(), HORSE_SOURCE_DIR "/content").string();
        for (const auto& n : names) firstFile.emplace(n, rel);
    }
    // The walk must have read the scenes and prefabs, not an empty folder.
    ASSERT_TRUE(firstFile.count("UI::RectTransform"));
    ASSERT_TRUE(firstFile.count("Render::MeshRenderer"));
    for (const auto& [name, file] : firstFile) {
        bool ambiguous = false;
        EXPECT_NE(TypeRegistry::FindByName(name, &ambiguous), nullptr)
            << name << " (named in " << file << ") is not registered"
            << (ambiguous ? ": the short name fits more than one type" : "");
    }
}

TEST(AllTypes, RegisteringAgainKeepsEveryTypeAsItWas) {
    TypeRegistry& registry = TypeRegistry::Instance();
    const std::vector<const platform::TypeInfo*> before = TypeRegistry::All();
    std::map<const platform::TypeInfo*, size_t> fields;
    for (const auto* t : before) fields[t] = t->fields.size() + t->operations.size();
    ASSERT_NE(TypeRegistry::Find("Game::FeedSystem"), nullptr);

    // The whole set again, and single folders again, as a test or a tool
    // that registers what it needs might.
    Game::RegisterAllTypes(registry);
    Game::RegisterCareTypes(registry);
    platform::RegisterRenderTypes(registry);

    // The same TypeInfo objects (loaded content points at them), with no
    // member added twice.
    EXPECT_EQ(TypeRegistry::All(), before);
    for (const auto* t : TypeRegistry::All())
        EXPECT_EQ(t->fields.size() + t->operations.size(), fields[t]) << t->name;
}

TEST(AllTypes, NoFileOfSrcRegistersFromAStaticInitialiser) {
    // scripts/check-registration also checks that every class file's function
    // is called by its folder's and every folder's by RegisterAllTypes.
    const std::string cmd =
        "python3 " HORSE_SOURCE_DIR "/scripts/check-registration " HORSE_SOURCE_DIR " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr) << "cannot run " << cmd;
    std::string output;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "python3 is not installed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}

}  // namespace
