// Loading one of the game's shipped scenes into a benchmark's engine: the
// content loader over the source tree's content/, the scene list, then the
// named scene in single mode. When any of it fails the benchmark is skipped
// with the reason and false is returned.
#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentLoader.h"
#include "platform/scene/Engine.h"

namespace bench_support {
// The shipped scene list, as the game reads it.
inline std::vector<std::string> ShippedScenes() {
    std::vector<std::string> names;
    std::ifstream in(HORSE_SOURCE_DIR "/content/scenes/scenes.json");
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.contains("scenes")) return names;
    for (const auto& entry : list["scenes"]) {
        if (entry.is_string())
            names.push_back(entry.get<std::string>());
        else if (entry.is_object() && entry.contains("name"))
            names.push_back(entry["name"].get<std::string>());
    }
    return names;
}

inline bool LoadShippedScene(benchmark::State& state, platform::Engine& engine,
                             const std::string& scene) {
    platform::ContentLoader& loader =
        platform::ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
    std::vector<platform::ContentError> errors;
    std::string error = "the scene list cannot be read";
    if (loader.InstallSceneList(errors)) {
        error.clear();
        if (engine.scenes().LoadSceneNow(engine.scenes().IndexOf(scene),
                                         platform::LoadSceneMode::Single, &error))
            return true;
    }
    state.SkipWithError(("cannot load " + scene + ": " + error).c_str());
    return false;
}
}  // namespace bench_support
