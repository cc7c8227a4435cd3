/*
 * Keeps data assets by path and runs their activation and deactivation. Load() returns a
 * registered asset, or asks the installed loader for one and hands it to Add(), which takes
 * ownership. The map owns the assets and order_ holds plain pointers in load order, so both must
 * change together.
 */
#include "platform/scene/DataAsset.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace platform {

AssetDatabase::~AssetDatabase() {
    UnloadAll();
}

std::string AssetDatabase::StemOf(std::string_view path) {
    size_t slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    // Only the last extension goes, and a leading dot stays: "horses/Thunder.v2.json" gives
    // "Thunder.v2", and ".json" remains ".json".
    if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

DataAsset* AssetDatabase::Find(std::string_view path) const {
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : it->second.get();
}

DataAsset* AssetDatabase::Load(std::string_view path) {
    if (DataAsset* a = Find(path)) return a;
    if (!loader_) {
        Log::Error(Log::Format("Asset '{0}' is not loaded and no asset loader is installed", path));
        return nullptr;
    }
    std::string error;
    std::unique_ptr<DataAsset> asset = loader_(std::string(path), error);
    if (!asset) {
        Log::Error(Log::Format("Asset '{0}' could not be loaded: {1}", path, error));
        return nullptr;
    }
    return Add(std::string(path), std::move(asset));
}

DataAsset* AssetDatabase::Add(std::string path, std::unique_ptr<DataAsset> asset) {
    if (!asset) return nullptr;
    // An asset already under this path is deactivated and freed first, so pointers to it end here.
    if (Find(path)) Unload(path);
    DataAsset* raw = asset.get();
    raw->path_ = path;
    if (raw->name().empty()) raw->name(StemOf(path));
    assets_[path] = std::move(asset);
    order_.push_back(raw);
    raw->loaded_ = true;
    // An asset's own failure (a preference store that cannot be written) is
    // reported, and never stops the other assets from loading or saving.
    try {
        raw->OnActivate();
    } catch (const std::exception& e) {
        Log::Error(Log::Format("Asset '{0}' failed while loading: {1}", raw->path_, e.what()));
    }
    return raw;
}

void AssetDatabase::Unload(std::string_view path) {
    auto it = assets_.find(path);
    if (it == assets_.end()) return;
    // Taken out of the map and the order before OnDeactivate(), so a lookup from there no longer
    // finds it; this local frees it on return.
    std::unique_ptr<DataAsset> asset = std::move(it->second);
    assets_.erase(it);
    order_.erase(std::remove(order_.begin(), order_.end(), asset.get()), order_.end());
    asset->loaded_ = false;
    try {
        asset->OnDeactivate();
    } catch (const std::exception& e) {
        Log::Error(Log::Format("Asset '{0}' failed while unloading: {1}", asset->path_, e.what()));
    }
}

// Unload() frees the asset that owns the path string, so each pass hands it a copy.
void AssetDatabase::UnloadAll() {
    while (!order_.empty()) Unload(std::string(order_.back()->assetPath()));
}

}  // namespace platform
