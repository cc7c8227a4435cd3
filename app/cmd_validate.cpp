// `horsegame validate [content-dir]`: checks the scene list, every scene,
// prefab and data asset, and the type registry; lists every problem and exits
// non-zero when there is one.
#include <cstdio>
#include <filesystem>

#include "Commands.h"
#include "GameLibrary.h"
#include "Options.h"
#include "platform/render/SkinnedModel.h"
#include "platform/ads/AdSettings.h"
#include "platform/app/Application.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/RegistryCheck.h"
#include "platform/core/Log.h"

namespace {

// Counts the entries of one folder that end in ".json". The size test comes first because f.size()
// - 5 would wrap round for a shorter name, and it also leaves out an entry that is nothing but
// ".json".
size_t CountJson(const platform::ContentSource& source, const char* folder) {
    size_t n = 0;
    for (auto& f : source.List(folder))
        if (f.size() > 5 && f.compare(f.size() - 5, 5, ".json") == 0) ++n;
    return n;
}

int Validate(const app::Options& options, const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr,
                     "horsegame validate: expected at most one content folder, got %zu arguments\n",
                     args.size());
        return 2;
    }
    const std::string dir = args.empty() ? options.contentDir : args[0];
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "horsegame validate: '%s' is not a folder\n", dir.c_str());
        return 2;
    }
    platform::Engine engine;
    platform::ContentLoader& loader = platform::ContentLoader::Install(engine, dir);
    std::vector<std::string> problems = platform::CheckRegistry();
    for (auto& e : loader.ValidateAll()) problems.push_back(e.ToString());
    // Model files are read by their own loader, not the JSON one.
    for (auto& f : loader.source().List("models"))
        if (f.ends_with(".glb"))
            if (std::string why = platform::SkinnedModel::CheckFile((std::filesystem::path(dir) / f).string());
                !why.empty())
                problems.push_back(f + ": " + why);
    // The settings files, when the folder has them (read as the game reads them,
    // so a FIFO or a device there is a problem, not a wait).
    auto present = [&](const char* file) {
        const std::string path = (std::filesystem::path(dir) / file).string();
        return std::filesystem::exists(std::filesystem::symlink_status(path, ec)) ? path : "";
    };
    platform::AdSettings ads;
    std::string adError;
    if (const std::string p = present(platform::AdSettings::kFile);
        !p.empty() && !platform::AdSettings::Load(p, ads, adError))
        problems.push_back(adError);
    if (const std::string p = present(platform::Application::kSettingsFile); !p.empty())
        if (std::string problem = platform::Application::CheckSettings(p); !problem.empty())
            problems.push_back(std::move(problem));
    for (auto& p : problems) std::printf("%s\n", p.c_str());
    const size_t scenes = CountJson(loader.source(), "scenes") -
                          (loader.source().Exists("scenes/scenes.json") ? 1 : 0),
                 prefabs = CountJson(loader.source(), "prefabs"),
                 assets = CountJson(loader.source(), "assets");
    if (!problems.empty()) {
        std::fprintf(stderr, "horsegame validate: %zu problem%s in %s\n", problems.size(),
                     problems.size() == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::printf("horsegame validate: %s is fine (%zu scene files, %zu prefabs, %zu data assets)\n",
                dir.c_str(), scenes, prefabs, assets);
    return 0;
}

const bool registered = app::RegisterCommand({"validate", app::kValidateUsage, Validate});

}  // namespace
