// ContentLoader: builds scenes, prefab templates and data assets from the JSON
// files of the content folder, through the type registry.
//
//   content/scenes/scenes.json   the scene list, in scene-index order
//   content/scenes/<name>.json   a scene: its root objects
//   content/prefabs/<path>.json  a prefab: one object tree, placed in scenes with overrides
//   content/assets/<path>.json   a data asset; its name is the file's stem
//
// Every file is checked completely before anything of it is created: a file
// with any error creates nothing and reports every problem it has (see
// ContentError). content/README.md describes the format.
//
// Depends on: the type registry, the scene layer, the asset database, nlohmann-json.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/ContentSource.h"
#include "platform/content/DataAsset.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace content_detail {
struct PrefabEntry;
struct AssetEntry;
class Planner;
class Builder;
class SceneJob;
}  // namespace content_detail

class ContentLoader : public EngineModule {
  public:
    ContentLoader(Engine& engine, std::shared_ptr<const ContentSource> source);
    ~ContentLoader() override;

    // Adds a loader to the engine (as a module) and makes it the asset loader.
    static ContentLoader& Install(Engine& engine, const std::string& contentDir);
    static ContentLoader& Install(Engine& engine, std::shared_ptr<const ContentSource> source);

    // ---- Scenes
    // scenes/scenes.json as scene-list entries whose builders load the scene files.
    bool ReadSceneList(std::vector<SceneEntry>& out, std::vector<ContentError>& errors);
    // The same, handed to the engine's SceneService.
    bool InstallSceneList(std::vector<ContentError>& errors);
    // Builds a scene file ("scenes/MainMenu.json") into a dormant scene.
    bool BuildScene(const std::string& file, Scene& scene, std::vector<ContentError>& errors);
    bool BuildSceneFromText(std::string_view text, const std::string& file, Scene& scene,
                            std::vector<ContentError>& errors);
    // The same build in slices, for a load behind a loading screen: read,
    // parse, plan one root object a step, check one reference or event call
    // a step, then create one object and set one component's fields a step.
    // The errors are those BuildScene reports, and nothing is made unless the
    // whole file checks. The job must not outlive the loader.
    std::unique_ptr<SceneBuildJob> SceneJob(const std::string& file);
    // Checks without creating anything.
    std::vector<ContentError> ValidateScene(const std::string& file);
    std::vector<ContentError> ValidateSceneText(std::string_view text, const std::string& file);

    // ---- Prefabs
    // The dormant template of a prefab ("ui/StatBar" for prefabs/ui/StatBar.json),
    // built on first use and kept until the engine shuts down; clone it with
    // Engine::Instantiate. nullptr when the prefab has errors.
    SceneObject* PrefabTemplate(const std::string& path,
                                std::vector<ContentError>* errors = nullptr);
    std::vector<ContentError> ValidatePrefab(const std::string& path);

    // ---- Data assets
    // Creates the asset "horses/Thunder" from assets/horses/Thunder.json; this
    // is the AssetDatabase loader. nullptr when the file has errors.
    std::unique_ptr<DataAsset> CreateAsset(const std::string& path,
                                           std::vector<ContentError>& errors);
    std::vector<ContentError> ValidateAsset(const std::string& path);

    // ---- Everything: the scene list, every scene, prefab and asset file.
    std::vector<ContentError> ValidateAll();

    const ContentSource& source() const { return *source_; }
    Engine& engine() { return engine_; }

    void OnShutdown(Engine&) override;

  private:
    friend class content_detail::Planner;
    friend class content_detail::Builder;
    friend class content_detail::SceneJob;

    content_detail::PrefabEntry& Prefab(const std::string& path);
    content_detail::AssetEntry& Asset(const std::string& path);
    bool ParseFile(const std::string& file, void* jsonOut, std::vector<ContentError>& errors);

    Engine& engine_;
    std::shared_ptr<const ContentSource> source_;
    std::map<std::string, std::unique_ptr<content_detail::PrefabEntry>, std::less<>> prefabs_;
    std::map<std::string, std::unique_ptr<content_detail::AssetEntry>, std::less<>> assets_;
    std::vector<std::string> prefabStack_;           // prefabs being checked (cycle detection)
    std::vector<std::string> assetStack_;            // assets being checked
    std::set<std::string> creating_;                 // assets being created
    std::map<std::string, std::string> sceneFiles_;  // scene name -> its file, from the scene list
};

}  // namespace platform
