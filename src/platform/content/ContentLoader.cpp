/*
 * Turns JSON from a content source into scenes, prefab templates and data assets, or just into a
 * list of their errors. The text is parsed, a Planner checks it into a Plan, and a Builder makes
 * objects only when no new error was found. Prefab and asset entries are cached by path with their
 * document and state, so each file is judged once, while BuildScene reads its file anew. Install
 * connects the loader to the engine's asset requests, so applying one asset's fields can lead back
 * into CreateAsset for another.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>

#include "platform/content/ContentDetail.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTimeline.h"

namespace platform {

using content_detail::AssetEntry;
using content_detail::Builder;
using content_detail::Json;
using content_detail::JsonDoc;
using content_detail::Plan;
using content_detail::Planner;
using content_detail::PrefabEntry;

namespace {

constexpr const char* kSceneList = "scenes/scenes.json";

// The length test comes first because the subtraction would wrap around for a string shorter than
// the tail.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Two errors count as the same when file, location and message match. objectPath is not compared,
// so the first one's object is the one shown.
void AppendUnique(std::vector<ContentError>& out, const std::vector<ContentError>& more) {
    for (auto& e : more)
        if (std::find_if(out.begin(), out.end(), [&](const ContentError& x) {
                return x.file == e.file && x.location == e.location && x.message == e.message;
            }) == out.end())
            out.push_back(e);
}

}  // namespace

namespace content_detail {
// Parses text; a syntax error becomes one error with its line and column, and
// a key written twice in one object is an error too (one of them would be lost).
bool ParseContentText(std::string_view text, const std::string& file, JsonDoc& out,
               std::vector<ContentError>& errors) {
    std::string reason;
    size_t line = 0, column = 0;
    if (!out.Parse(text, reason, line, column)) {
        errors.push_back({file,
                          "line " + std::to_string(line) + ", column " + std::to_string(column), "",
                          "malformed JSON: " + reason});
        return false;
    }
    // The document did parse, but every repeated key gets an error of its own and the result is
    // still false, so callers stop before planning.
    for (const Json* d : out.duplicates())
        errors.push_back(
            {file, d->Pointer(), "",
             "the key '" + std::string(d->key()) + "' is written twice in one object"});
    return out.duplicates().empty();
}

}  // namespace content_detail

using content_detail::ParseContentText;

ContentLoader::ContentLoader(Engine& engine, std::shared_ptr<const ContentSource> source)
    : engine_(engine), source_(std::move(source)) {}

// Defined here because destroying the cached entries needs PrefabEntry and AssetEntry to be
// complete types.
ContentLoader::~ContentLoader() = default;

ContentLoader& ContentLoader::Install(Engine& engine, const std::string& contentDir) {
    return Install(engine, std::make_shared<DirectorySource>(contentDir));
}

// The engine owns the loader as a module; the returned reference is borrowed.
ContentLoader& ContentLoader::Install(Engine& engine, std::shared_ptr<const ContentSource> source) {
    ContentLoader& loader = engine.AddModule<ContentLoader>(engine, std::move(source));
    ContentLoader* raw = &loader;
    // The callback holds a plain pointer, so it must not be called once the loader is gone. The
    // asset interface takes one error string, hence the joining of the whole list.
    engine.assets().SetLoader([raw](const std::string& path, std::string& error) {
        std::vector<ContentError> errors;
        std::unique_ptr<DataAsset> asset = raw->CreateAsset(path, errors);
        if (!asset) error = FormatErrors(errors);
        return asset;
    });
    return loader;
}

// Frees the template objects but keeps the entries with their documents and states. Pointers
// handed out by PrefabTemplate are dead after this.
void ContentLoader::OnShutdown(Engine&) {
    for (auto& [path, entry] : prefabs_) entry->templ.reset();
}

// jsonOut must point to a JsonDoc, as it is cast back without a check. A read failure is reported
// with no location, since there is no document to point into.
bool ContentLoader::ParseFile(const std::string& file, void* jsonOut,
                              std::vector<ContentError>& errors) {
    StartupPart part("content parse");
    std::string text, error;
    if (!source_->Read(file, text, error)) {
        errors.push_back({file, "", "", error});
        return false;
    }
    return ParseContentText(text, file, *static_cast<JsonDoc*>(jsonOut), errors);
}

// ---- Scenes -------------------------------------------------------------------

bool ContentLoader::ReadSceneList(std::vector<SceneEntry>& out, std::vector<ContentError>& errors) {
    // The caller's list may already hold errors, so success is judged by whether its size grew. On
    // failure neither out nor sceneFiles_ is changed.
    const size_t before = errors.size();
    JsonDoc json;
    if (!ParseFile(kSceneList, &json, errors)) return false;
    const Json& doc = json.root();
    auto fail = [&](const std::string& where, const std::string& message) {
        errors.push_back({kSceneList, where, "", message});
    };
    const Json* list = doc.find("scenes");
    if (!list || !list->is_array()) {
        fail("/scenes",
             "the scene list is an object {\"scenes\": [...]} naming the scenes in scene-index "
             "order");
        return false;
    }
    // Keys that start with "//" are let through as notes. An unknown key is an error, but reading
    // goes on so that one pass reports as much as it can.
    for (const Json* m : doc)
        if (m->key() != "scenes" && m->key().substr(0, 2) != "//")
            fail(m->Pointer(), "unknown key '" + std::string(m->key()) +
                                   "' in the scene list; expected \"scenes\"");
    std::vector<std::pair<std::string, std::string>> scenes;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        const std::string where = e.Pointer();
        std::string name, file;
        // The short form "Menu" means the name Menu and the file scenes/Menu.json.
        if (e.is_string()) {
            name = e.str();
            file = name + ".json";
        } else if (e.is_object()) {
            const Json* n = e.find("name");
            const Json* f = e.find("file");
            if (!n || !n->is_string()) {
                fail(where + "/name", "a scene entry needs \"name\": the scene's name");
                continue;
            }
            name = n->str();
            if (f && !f->is_string()) {
                fail(where + "/file", "\"file\" is the scene file's path under scenes/");
                continue;
            }
            // The "file" value is relative to scenes/; without it the name supplies the file, as
            // in the short form.
            file = f ? f->str() : name + ".json";
            for (const Json* k : e)
                if (k->key() != "name" && k->key() != "file" && k->key().substr(0, 2) != "//")
                    fail(k->Pointer(), "unknown key '" + std::string(k->key()) +
                                           "' in a scene entry; expected \"name\" and \"file\"");
        } else {
            fail(where,
                 "a scene entry is a name or {\"name\": ..., \"file\": ...}, got " + e.Describe());
            continue;
        }
        if (name.empty()) {
            fail(where, "a scene needs a non-empty name");
            continue;
        }
        // Only entries accepted so far are compared. If the first "Menu" was rejected for a
        // missing file, a second one is not called a duplicate.
        if (std::any_of(scenes.begin(), scenes.end(), [&](auto& s) { return s.first == name; })) {
            fail(where, "the scene name '" + name + "' is listed twice");
            continue;
        }
        // The path is checked before it is joined to the folder and looked up in the source.
        if (std::string why = ContentSource::CheckPath(file); !why.empty()) {
            fail(where, "bad scene file path '" + file + "': " + why);
            continue;
        }
        const std::string path = "scenes/" + file;
        if (!source_->Exists(path)) {
            fail(where, "scene '" + name + "': its file " + path + " does not exist");
            continue;
        }
        scenes.emplace_back(name, path);
    }
    // One bad entry rejects the whole list, so scene indices never shift because an entry was
    // dropped.
    if (errors.size() != before) return false;
    out.clear();
    // ValidateAll finds the files by name here. Names from an earlier list are not cleared.
    for (auto& [name, path] : scenes) sceneFiles_[name] = path;
    for (auto& [name, path] : scenes) {
        // Each entry carries its own copy of the path, because the local list ends with this
        // function, and the plain this pointer, so the loader must outlive the entries. Building
        // is put off until the entry is used.
        out.push_back({name,
                       [this, path = path](Scene& scene, std::string& error) {
                           std::vector<ContentError> errors;
                           if (BuildScene(path, scene, errors)) return true;
                           error = FormatErrors(errors);
                           return false;
                       },
                       [this, path = path] { return SceneJob(path); }});
    }
    return true;
}

// The engine's scene list is replaced only when the file read without errors; otherwise it stays
// as it was.
bool ContentLoader::InstallSceneList(std::vector<ContentError>& errors) {
    std::vector<SceneEntry> list;
    if (!ReadSceneList(list, errors)) return false;
    engine_.scenes().SetSceneList(std::move(list));
    return true;
}

bool ContentLoader::BuildScene(const std::string& file, Scene& scene,
                               std::vector<ContentError>& errors) {
    std::string text, error;
    if (!source_->Read(file, text, error)) {
        errors.push_back({file, "", "", error});
        return false;
    }
    return BuildSceneFromText(text, file, scene, errors);
}

// Either adds every root to the scene or reports why not. Errors the caller already had do not
// count against this file.
bool ContentLoader::BuildSceneFromText(std::string_view text, const std::string& file, Scene& scene,
                                       std::vector<ContentError>& errors) {
    const size_t before = errors.size();
    try {
        // Declared before the plan, and so destroyed after it, because the plan keeps pointers
        // into the document.
        JsonDoc json;
        if (!ParseContentText(text, file, json, errors)) return false;
        Plan plan;
        Planner planner(*this, plan, errors);
        planner.PlanScene(json.root(), file);
        planner.Finish();
        if (errors.size() != before) return false;
        Builder builder(*this, plan);
        // Holds the finished trees until all fields are set. If planning or building throws before
        // the roots are added, they are freed here and the scene is left untouched.
        std::vector<std::unique_ptr<SceneObject>> made;
        made.reserve(plan.roots.size());
        for (auto& root : plan.roots) made.push_back(builder.MakeTree(*root));
        // A second loop, since a field in the first root may refer to an object in the last one.
        for (auto& root : plan.roots) builder.ApplyTree(*root);
        for (auto& o : made) scene.AddRoot(std::move(o));
        return true;
    } catch (const std::exception& e) {
        errors.push_back({file, "", "", std::string("cannot read the file: ") + e.what()});
        return false;
    }
}

std::vector<ContentError> ContentLoader::ValidateScene(const std::string& file) {
    std::vector<ContentError> errors;
    std::string text, error;
    if (!source_->Read(file, text, error)) {
        errors.push_back({file, "", "", error});
        return errors;
    }
    return ValidateSceneText(text, file);
}

// Follows the same path as BuildSceneFromText up to Finish, but makes no scene objects. An empty
// result means the scene passed.
std::vector<ContentError> ContentLoader::ValidateSceneText(std::string_view text,
                                                           const std::string& file) {
    std::vector<ContentError> errors;
    try {
        JsonDoc json;
        if (!ParseContentText(text, file, json, errors)) return errors;
        Plan plan;
        Planner planner(*this, plan, errors);
        planner.PlanScene(json.root(), file);
        planner.Finish();
    } catch (const std::exception& e) {
        errors.push_back({file, "", "", std::string("cannot read the file: ") + e.what()});
    }
    return errors;
}

// ---- Prefabs ------------------------------------------------------------------

PrefabEntry& ContentLoader::Prefab(const std::string& path) {
    // The slot is filled before the file is checked, so a request for the same path during
    // planning returns this entry in its Checking state instead of starting over without end.
    auto& slot = prefabs_[path];
    if (slot) return *slot;
    slot = std::make_unique<PrefabEntry>();
    // Refers to the entry on the heap, not to the map's slot, so it stays valid if planning adds
    // more prefabs to the map.
    PrefabEntry& e = *slot;
    e.file = "prefabs/" + path + ".json";
    if (!source_->Exists(e.file)) {
        e.state = PrefabEntry::State::Missing;
        return e;
    }
    std::vector<ContentError> errors;
    try {
        if (!ParseFile(e.file, &e.json, errors)) {
            e.state = PrefabEntry::State::Bad;
            e.errors = std::move(errors);
            return e;
        }
        e.doc = &e.json.root();
        e.state = PrefabEntry::State::Checking;
        // The stack holds the paths being checked, outermost first: while A is planned and asks
        // for B, it reads A, B. Push and pop must stay paired around the planning.
        prefabStack_.push_back(path);
        auto plan = std::make_unique<Plan>();
        Planner planner(*this, *plan, errors);
        planner.PlanPrefab(*e.doc, e.file);
        planner.Finish();
        prefabStack_.pop_back();
        // Only a good prefab keeps its plan. A bad one keeps its errors, which later requests
        // report without reading the file again.
        if (errors.empty() && !plan->roots.empty()) {
            e.state = PrefabEntry::State::Ok;
            e.plan = std::move(plan);
        } else {
            e.state = PrefabEntry::State::Bad;
            e.errors = std::move(errors);
        }
    } catch (const std::exception& ex) {
        // The exception may come before the push, so the top is popped only if it is this path;
        // otherwise a caller's entry would be lost.
        if (!prefabStack_.empty() && prefabStack_.back() == path) prefabStack_.pop_back();
        errors.push_back({e.file, "", "", std::string("cannot read the file: ") + ex.what()});
        e.state = PrefabEntry::State::Bad;
        e.errors = std::move(errors);
    }
    return e;
}

// The template is built on the first request and then shared. The entry owns it, so callers must
// not delete it. Passing null for errors asks for the result without the reasons.
SceneObject* ContentLoader::PrefabTemplate(const std::string& path,
                                           std::vector<ContentError>* errors) {
    if (std::string why = ContentSource::CheckPath(path); !why.empty()) {
        if (errors) errors->push_back({"", "", "", "bad prefab path '" + path + "': " + why});
        return nullptr;
    }
    PrefabEntry& e = Prefab(path);
    if (e.state == PrefabEntry::State::Missing) {
        if (errors)
            errors->push_back(
                {e.file, "", "", "no prefab '" + path + "': the file does not exist"});
        return nullptr;
    }
    // This also covers Checking: a template asked for while its own file is being checked gives
    // null and adds no message, because the entry's errors are stored only at the end.
    if (e.state != PrefabEntry::State::Ok) {
        if (errors) AppendUnique(*errors, e.errors);
        return nullptr;
    }
    if (e.templ) return e.templ.get();
    // A fresh plan is made from the document kept in the entry, so the file is not read again. The
    // builder writes its object pointers into this local plan and leaves e.plan alone.
    Plan plan;
    std::vector<ContentError> found;
    Planner planner(*this, plan, found);
    planner.PlanPrefab(*e.doc, e.file);
    planner.Finish();
    if (!found.empty() || plan.roots.empty()) {
        if (errors) AppendUnique(*errors, found);
        return nullptr;
    }
    Builder builder(*this, plan);
    // Kept before its fields are set, so that a prefab may refer to itself.
    e.templ = builder.MakeTree(*plan.roots.front());
    builder.ApplyTree(*plan.roots.front());
    return e.templ.get();
}

std::vector<ContentError> ContentLoader::ValidatePrefab(const std::string& path) {
    if (std::string why = ContentSource::CheckPath(path); !why.empty())
        return {{"", "", "", "bad prefab path '" + path + "': " + why}};
    PrefabEntry& e = Prefab(path);
    if (e.state == PrefabEntry::State::Missing)
        return {{e.file, "", "", "no prefab '" + path + "': the file does not exist"}};
    // Empty for a good prefab. The check runs on the first request for the path, and later calls
    // return the stored result.
    return e.errors;
}

// ---- Data assets --------------------------------------------------------------

AssetEntry& ContentLoader::Asset(const std::string& path) {
    // Works as Prefab does: the slot is filled first, so a nested request for the same path sees
    // Checking and does not recurse.
    auto& slot = assets_[path];
    if (slot) return *slot;
    slot = std::make_unique<AssetEntry>();
    AssetEntry& e = *slot;
    e.file = "assets/" + path + ".json";
    if (!source_->Exists(e.file)) {
        e.state = AssetEntry::State::Missing;
        return e;
    }
    std::vector<ContentError> errors;
    try {
        if (!ParseFile(e.file, &e.json, errors)) {
            e.state = AssetEntry::State::Bad;
            e.errors = std::move(errors);
            return e;
        }
        e.doc = &e.json.root();
        e.state = AssetEntry::State::Checking;
        assetStack_.push_back(path);
        Plan plan;
        Planner planner(*this, plan, errors);
        planner.PlanAsset(*e.doc, e.file);
        planner.Finish();
        assetStack_.pop_back();
        // The entry keeps only the type from this plan, which ends with the block; CreateAsset
        // plans again for the field values.
        e.type = plan.assetType;
        // A file that raised no error but named no type is Bad as well, with an empty error list.
        e.state = errors.empty() && e.type ? AssetEntry::State::Ok : AssetEntry::State::Bad;
        e.errors = std::move(errors);
    } catch (const std::exception& ex) {
        if (!assetStack_.empty() && assetStack_.back() == path) assetStack_.pop_back();
        errors.push_back({e.file, "", "", std::string("cannot read the file: ") + ex.what()});
        e.state = AssetEntry::State::Bad;
        e.errors = std::move(errors);
    }
    return e;
}

// Makes a new object on each call and gives it to the caller. The checks run from cheap to costly:
// path, cached state, cycle, then planning and building.
std::unique_ptr<DataAsset> ContentLoader::CreateAsset(const std::string& path,
                                                      std::vector<ContentError>& errors) {
    if (std::string why = ContentSource::CheckPath(path); !why.empty()) {
        errors.push_back({"", "", "", "bad asset path '" + path + "': " + why});
        return nullptr;
    }
    AssetEntry& e = Asset(path);
    if (e.state == AssetEntry::State::Missing) {
        errors.push_back({e.file, "", "", "no data asset '" + path + "': the file does not exist"});
        return nullptr;
    }
    if (e.state != AssetEntry::State::Ok) {
        AppendUnique(errors, e.errors);
        return nullptr;
    }
    // Catches cycles: if a refers to b and b back to a, applying the fields of a loads b, whose
    // fields ask for a again while it is still in creating_.
    if (creating_.count(path)) {
        errors.push_back({e.file, "", "",
                          "data asset '" + path + "' refers to itself while it is being created"});
        return nullptr;
    }
    Plan plan;
    const size_t before = errors.size();
    Planner planner(*this, plan, errors);
    planner.PlanAsset(*e.doc, e.file);
    planner.Finish();
    if (errors.size() != before || !plan.assetType) return nullptr;
    std::unique_ptr<Object> made = plan.assetType->create();
    // The type creates a plain Object, so the cast decides whether it is a data asset. On failure
    // made still owns the object and frees it.
    auto* asset = dynamic_cast<DataAsset*>(made.get());
    if (!asset) {
        errors.push_back(
            {e.file, "/type", "", plan.assetType->name + " does not create a data asset"});
        return nullptr;
    }
    made.release();
    std::unique_ptr<DataAsset> owned(asset);
    // The path is marked just for the time its fields are applied, which is when references load
    // other assets. Once erased, it can be created again.
    creating_.insert(path);
    Builder builder(*this, plan);
    builder.ApplyFields(*owned, plan.assetFields);
    creating_.erase(path);
    return owned;
}

std::vector<ContentError> ContentLoader::ValidateAsset(const std::string& path) {
    if (std::string why = ContentSource::CheckPath(path); !why.empty())
        return {{"", "", "", "bad asset path '" + path + "': " + why}};
    AssetEntry& e = Asset(path);
    if (e.state == AssetEntry::State::Missing)
        return {{e.file, "", "", "no data asset '" + path + "': the file does not exist"}};
    return e.errors;
}

// ---- Everything ---------------------------------------------------------------

std::vector<ContentError> ContentLoader::ValidateAll() {
    std::vector<ContentError> errors;
    std::vector<SceneEntry> entries;
    ReadSceneList(entries, errors);
    std::vector<std::string> checked;
    // The listed scenes first (in order), then any other scene file.
    std::vector<std::string> files;
    // A broken scene list leaves entries empty. Its scene files are still checked, as the folder
    // listing below picks them up.
    if (errors.empty()) {
        for (auto& entry : entries) files.push_back(sceneFiles_[entry.name]);
    }
    for (auto& f : source_->List("scenes"))
        if (EndsWith(f, ".json") && f != kSceneList &&
            std::find(files.begin(), files.end(), f) == files.end())
            files.push_back(f);
    // A problem met through several files, such as one in a shared prefab, is listed once.
    for (auto& f : files) AppendUnique(errors, ValidateScene(f));
    // Cuts the folder prefix and the five characters of ".json": "prefabs/ui/Card.json" has 20
    // characters, so with prefix 8 it keeps 7, "ui/Card". The callers below test the ending first,
    // which keeps the length from wrapping.
    auto stem = [](const std::string& f, size_t prefix) {
        return f.substr(prefix, f.size() - prefix - 5);
    };
    for (auto& f : source_->List("prefabs"))
        if (EndsWith(f, ".json")) AppendUnique(errors, ValidatePrefab(stem(f, 8)));
    for (auto& f : source_->List("assets"))
        if (EndsWith(f, ".json")) AppendUnique(errors, ValidateAsset(stem(f, 7)));
    return errors;
}

}  // namespace platform
