// DataAsset and AssetDatabase: named data objects shared across scenes. An
// asset loads once per run, keeps its in-memory state while loaded, and gets
// OnActivate when loaded and OnDeactivate when unloaded (at the latest when
// the engine shuts down). Its name is its file's stem.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

class DataAsset : public Object {
  public:
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}

    // Path under content/assets without extension ("horses/Thunder").
    const std::string& assetPath() const { return path_; }
    bool loaded() const { return loaded_; }

  private:
    friend class AssetDatabase;
    std::string path_;
    bool loaded_ = false;
};

class AssetDatabase {
  public:
    // Creates an asset from its path; the content layer installs one.
    using Loader =
        std::function<std::unique_ptr<DataAsset>(const std::string& path, std::string& error)>;

    AssetDatabase() = default;
    ~AssetDatabase();

    void SetLoader(Loader loader) { loader_ = std::move(loader); }

    // The loaded asset, loading it on first use; nullptr (with a logged error) if it cannot load.
    DataAsset* Load(std::string_view path);
    template <typename T>
    T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path));
    }
    // Registers an asset made in code under a path and activates it.
    DataAsset* Add(std::string path, std::unique_ptr<DataAsset> asset);
    template <typename T>
    T* Add(std::string path, std::unique_ptr<T> asset) {
        return static_cast<T*>(Add(std::move(path), std::unique_ptr<DataAsset>(std::move(asset))));
    }

    DataAsset* Find(std::string_view path) const;
    template <typename T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (auto& a : order_)
            if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
        return out;
    }
    const std::vector<DataAsset*>& all() const { return order_; }

    void Unload(std::string_view path);
    // Deactivates every asset, newest first.
    void UnloadAll();

    static std::string StemOf(std::string_view path);

  private:
    Loader loader_;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
    std::vector<DataAsset*> order_;
};

}  // namespace platform
