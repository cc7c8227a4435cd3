/*
 * Installs the content loader, fills the engine's scene list through it, picks a start index and
 * loads that scene at once, stopping at the first step that fails with the reason in error.
 */
#include "GameBoot.h"

#include <charconv>

#include "platform/content/ContentLoader.h"

namespace app {

bool BootGame(platform::Engine& engine, const Options& options, std::string& error) {
    platform::ContentLoader& loader = platform::ContentLoader::Install(engine, options.contentDir);
    std::vector<platform::ContentError> errors;
    if (!loader.InstallSceneList(errors)) {
        error = "the scene list cannot be read:\n" + platform::FormatErrors(errors);
        return false;
    }
    if (engine.scenes().sceneCount() == 0) {
        error = "the scene list is empty";
        return false;
    }
    int32_t index = 0;
    if (!options.scene.empty()) {
        index = engine.scenes().IndexOf(options.scene);
        const std::string& s = options.scene;
        int32_t number = -1;
        // The name is tried first, so a scene called "2" wins over index 2. Otherwise the whole
        // text must be a number: "2" gives index 2, while "2x" leaves it negative and is refused
        // below.
        if (index < 0) {
            auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), number);
            if (ec == std::errc() && p == s.data() + s.size()) index = number;
        }
        // Indices count from 0, so with three scenes "3" is refused as well.
        if (index < 0 || index >= engine.scenes().sceneCount()) {
            error = "there is no scene '" + s + "' in the scene list; the scenes are";
            for (int32_t i = 0; i < engine.scenes().sceneCount(); ++i)
                error += (i ? ", " : " ") + engine.scenes().SceneName(i);
            return false;
        }
    }
    std::string loadError;
    if (!engine.scenes().LoadSceneNow(index, platform::LoadSceneMode::Single, &loadError)) {
        error = "scene " + engine.scenes().SceneName(index) + " cannot be loaded:\n" + loadError;
        return false;
    }
    return true;
}

}  // namespace app
