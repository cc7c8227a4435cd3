// Fuzz target for the content loader: the input is a scene, a data asset, a
// prefab or a scene list (chosen by its first byte), read next to a few fixed
// files. Whatever the bytes, loading must end with a scene or a list of
// errors: no crash, hang or leak. Run with scripts/fuzz-content.
#include <cstddef>
#include <cstdint>
#include <string>

#include "RegisteredTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/BindableEvent.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

enum class Kind : int32_t { A, B };
// Holds a list of its own type, so an input can nest records as deep as it likes.
struct Entry {
    std::string key;
    int32_t value = 0;
    std::vector<Entry> children;
};
// The references let assets form chains, and an input asset can even name itself as the next one.
struct Data : DataAsset {
    int32_t number = 0;
    std::vector<Entry> entries;
    Ref<Data> next;
    Ref<SceneObject> templ;
    void Poke() {}
};
// Has a field for each sort of value the loader is to be tried on: scalars, text, an enum,
// vectors, a fixed array, nested records, references to objects, components and assets, and events
// with and without an argument.
struct Thing : Component {
    bool flag = false;
    int32_t count = 0;
    float amount = 0;
    std::string text;
    Kind kind = Kind::A;
    Vector3 offset{0, 0, 0};
    Color tint;
    Quaternion turn{1, 0, 0, 0};
    std::array<float, 2> pair{};
    std::vector<Entry> entries;
    Ref<SceneObject> target;
    Ref<Thing> other;
    Ref<Data> data;
    BindableEvent<> onClick;
    BindableEvent<int32_t> onValue;
    BindableEvent<std::string> onText;
    void Ping() {}
    void Take(int32_t v) { count += v; }
    void TakeText(std::string v) { text = std::move(v); }
    void SetKind(Kind k) { kind = k; }
    void SetTarget(SceneObject* o) { target = o; }
};

// Runs during static initialisation, before libFuzzer's main, so these types are in the registry
// before the first input. The names given here are the ones the JSON must use as "type". Take is
// registered twice, for an integer and for a string, so that bindings meet an overloaded name.
const bool registered = [] {
    RegisterEnum<Kind>(platform::TypeRegistry::Instance(), "Fuzz::Kind",
                       {{"A", Kind::A}, {"B", Kind::B}});
    RegisterRecord<Entry>(platform::TypeRegistry::Instance(), "Fuzz::Entry")
        .Field("key", &Entry::key)
        .Field("value", &Entry::value)
        .Field("children", &Entry::children)
        .Done();
    RegisterType<Data>(platform::TypeRegistry::Instance(), "Fuzz::Data")
        .Base<DataAsset>()
        .Field("number", &Data::number)
        .Field("entries", &Data::entries)
        .Field("next", &Data::next)
        .Field("templ", &Data::templ)
        .Operation("Poke", &Data::Poke)
        .Done();
    RegisterType<Thing>(platform::TypeRegistry::Instance(), "Fuzz::Thing")
        .Base<Component>()
        .Field("flag", &Thing::flag)
        .Field("count", &Thing::count)
        .Field("amount", &Thing::amount)
        .Field("text", &Thing::text)
        .Field("kind", &Thing::kind)
        .Field("offset", &Thing::offset)
        .Field("tint", &Thing::tint)
        .Field("turn", &Thing::turn)
        .Field("pair", &Thing::pair)
        .Field("entries", &Thing::entries)
        .Field("target", &Thing::target)
        .Field("other", &Thing::other)
        .Field("data", &Thing::data)
        .Field("onClick", &Thing::onClick)
        .Field("onValue", &Thing::onValue)
        .Field("onText", &Thing::onText)
        .Operation("Ping", &Thing::Ping)
        .Operation("Take", &Thing::Take)
        .Operation("Take", &Thing::TakeText)
        .Operation("SetKind", &Thing::SetKind)
        .Operation("SetTarget", &Thing::SetTarget)
        .Done();
    Log::enabled(false);
    return true;
}();

// Built anew for each input, which may refer to these files by name and so reach content that is
// known to be well formed.
std::shared_ptr<MemorySource> FixedFiles() {
    auto files = std::make_shared<MemorySource>();
    files->Set("prefabs/box.json", R"({"name": "Box", "components": [{"type": "Fuzz::Thing",
        "fields": {"target": "/Box/Lid", "onClick": [{"target": "/Box/Lid", "operation": "SetActive", "argument": false}]}}],
        "children": [{"name": "Lid", "components": [{"type": "Fuzz::Thing"}]}]})");
    // Derives from box and switches its Lid off, so loading it goes through both inheritance and
    // an override by path.
    files->Set(
        "prefabs/crate.json",
        R"({"prefab": "box", "name": "Crate", "overrides": [{"path": "Lid", "active": false}]})");
    // Naming this one asset brings in a second asset and a prefab as well.
    files->Set(
        "assets/one.json",
        R"({"type": "Fuzz::Data", "fields": {"number": 1, "next": "two", "templ": {"prefab": "box"}}})");
    files->Set(
        "assets/two.json",
        R"({"type": "Fuzz::Data", "fields": {"entries": [{"key": "k", "children": [{"value": 2}]}]}})");
    files->Set("scenes/Small.json", R"({"objects": [{"name": "A"}]})");
    return files;
}

// Fires the events so that whatever bindings the input wired up are run, then copies the object in
// the state those bindings left it in.
void Exercise(Engine& engine, SceneObject& root) {
    for (auto* t : root.GetComponentsInChildren<Thing>(true)) {
        t->onClick.Invoke();
        t->onValue.Invoke(3);
        t->onText.Invoke("x");
    }
    engine.Instantiate(root);
}

}  // namespace

// The first byte modulo 4 picks the kind of file and the rest is its text: a first byte of 6 gives
// mode 2, a prefab. An empty input has no such byte and is passed over; a single byte gives an
// empty file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int mode = data[0] % 4;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // A new engine for each input keeps objects and assets of one run from affecting the next, so
    // a failure can be repeated from its input alone.
    Engine engine;
    auto files = FixedFiles();
    ContentLoader& loader = ContentLoader::Install(engine, files);
    std::vector<ContentError> errors;
    switch (mode) {
        case 0: {  // a scene
            // The list is fixed and holds one scene, so index 0 is the input scene.
            files->Set("scenes/scenes.json", R"({"scenes": ["Fuzz"]})");
            files->Set("scenes/Fuzz.json", text);
            if (!loader.InstallSceneList(errors)) break;
            if (!engine.scenes().LoadSceneNow(0)) break;
            for (auto& r : engine.scenes().activeScene()->roots()) Exercise(engine, *r);
            engine.Step(0.02f);
            break;
        }
        case 1: {  // a data asset
            files->Set("assets/fuzz.json", text);
            if (DataAsset* a = engine.assets().Load("fuzz")) (void)a->name();
            break;
        }
        case 2: {  // a prefab
            files->Set("prefabs/fuzz.json", text);
            // Events are fired on an instance, not on the template itself; Exercise then copies
            // that instance, so a copy of a copy is covered too.
            if (SceneObject* t = loader.PrefabTemplate("fuzz", &errors))
                Exercise(engine, *engine.Instantiate(*t));
            break;
        }
        case 3: {  // a scene list
            files->Set("scenes/scenes.json", text);
            // A list may install and still be empty, so the count is checked before index 0 is
            // used. Of the scenes it can name, only Small has a file here.
            if (loader.InstallSceneList(errors) && engine.scenes().sceneCount() > 0)
                engine.scenes().LoadSceneNow(0);
            break;
        }
    }
    // Formatting is part of the test, since messages may carry text from the input.
    for (auto& e : errors) (void)e.ToString();
    return 0;
}
