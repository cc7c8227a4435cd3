// A generated scene of 2,000 objects with 5 components each, from the file on
// disk to the created (loaded and activated) scene; the target is under 15 ms.
// A second benchmark checks the same file without creating anything.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RegisteredTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/BindableEvent.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace {

// Writes a generated JSON scene into a temporary content folder and times ContentLoader on it. The
// component types here are registered during static initialisation under the names the JSON uses,
// so a renamed type, field or operation must change in both places. GenerateScene assembles the
// text from ObjectJson, and ContentDir puts it on disk. Both benchmarks share that one folder
// through Dir(); loading takes a new engine for each iteration, while validating keeps a single
// one.
enum class Mode : int32_t { Idle, Walk, Run };

// Boost is the operation that the scene's Clicker events are bound to, so those bindings need a
// Mover on the object they name.
struct Mover : Component {
    int32_t speed = 0;
    float accel = 0;
    Vector3 direction{0, 0, 0};
    void Boost(int32_t n) { speed += n; }
};
struct Label : Component {
    std::string text;
    Color tint;
    float size = 12;
};
struct Flags : Component {
    bool visible = true;
    bool interactable = true;
    Mode mode = Mode::Idle;
};
// Both references are written in the JSON as object paths; for mover, the path names the object
// that carries the component.
struct Link : Component {
    Ref<SceneObject> target;
    Ref<Mover> mover;
    std::vector<int32_t> weights;
};
// In the scene, onClick is bound with a fixed argument, while onValue passes on the value it is
// raised with.
struct Clicker : Component {
    BindableEvent<> onClick;
    BindableEvent<int32_t> onValue;
};

// The constant exists only to make the lambda run before main.
const bool registered = [] {
    RegisterEnum<Mode>(platform::TypeRegistry::Instance(), "Bench::Mode",
                       {{"Idle", Mode::Idle}, {"Walk", Mode::Walk}, {"Run", Mode::Run}});
    RegisterType<Mover>(platform::TypeRegistry::Instance(), "Bench::Mover")
        .Base<Component>()
        .Field("speed", &Mover::speed)
        .Field("accel", &Mover::accel)
        .Field("direction", &Mover::direction)
        .Operation("Boost", &Mover::Boost)
        .Done();
    RegisterType<Label>(platform::TypeRegistry::Instance(), "Bench::Label")
        .Base<Component>()
        .Field("text", &Label::text)
        .Field("tint", &Label::tint)
        .Field("size", &Label::size)
        .Done();
    RegisterType<Flags>(platform::TypeRegistry::Instance(), "Bench::Flags")
        .Base<Component>()
        .Field("visible", &Flags::visible)
        .Field("interactable", &Flags::interactable)
        .Field("mode", &Flags::mode)
        .Done();
    RegisterType<Link>(platform::TypeRegistry::Instance(), "Bench::Link")
        .Base<Component>()
        .Field("target", &Link::target)
        .Field("mover", &Link::mover)
        .Field("weights", &Link::weights)
        .Done();
    RegisterType<Clicker>(platform::TypeRegistry::Instance(), "Bench::Clicker")
        .Base<Component>()
        .Field("onClick", &Clicker::onClick)
        .Field("onValue", &Clicker::onValue)
        .Done();
    return true;
}();

constexpr int kRoots = 100, kChildrenPerRoot = 19;  // 100 * (1 + 19) = 2,000 objects

// Returns one object without its closing brace, so that the caller can append children or close
// it. The strings go in unescaped and must hold no quotes or backslashes. The number i varies the
// values: i = 400 gives x = 400, a rotation of 400 % 360 = 40 and, as 400 % 3 = 1, the mode Walk.
std::string ObjectJson(const std::string& name, const std::string& path, const std::string& other,
                       int i) {
    static const char* modes[] = {"Idle", "Walk", "Run"};
    std::string s = "{\"name\": \"" + name + "\", \"transform\": {\"position\": [" +
                    std::to_string(i) + ", 0, 1], \"rotation\": [0, " + std::to_string(i % 360) +
                    ", 0]}, \"components\": [";
    s += "{\"type\": \"Bench::Mover\", \"fields\": {\"speed\": " + std::to_string(i) +
         ", \"accel\": 0.5, \"direction\": [0, 0, 1]}},";
    s += "{\"type\": \"Bench::Label\", \"fields\": {\"text\": \"Label " + std::to_string(i) +
         "\", \"tint\": \"#FFCC00\", \"size\": 14}},";
    s += "{\"type\": \"Bench::Flags\", \"fields\": {\"visible\": true, \"interactable\": false, "
         "\"mode\": \"" +
         std::string(modes[i % 3]) + "\"}},";
    // The target is the other object, but the mover is this object's own, so the scene has links
    // both across objects and within one.
    s += "{\"type\": \"Bench::Link\", \"fields\": {\"target\": \"" + other + "\", \"mover\": \"" +
         path + "\", \"weights\": [1, 2, 3]}},";
    s += "{\"type\": \"Bench::Clicker\", \"fields\": {\"onClick\": [{\"target\": \"" + other +
         "\", \"component\": \"Bench::Mover\", \"operation\": \"Boost\", \"argument\": 1}], "
         "\"onValue\": [{\"target\": \"" +
         path +
         "\", \"component\": \"Bench::Mover\", \"operation\": \"Boost\", \"eventValue\": true}]}}";
    return s + "]";
}

// n numbers the objects in file order, each root before its children. Root r gets 20r and its
// child c gets 20r + 1 + c, so Item2 under Root3 is number 63.
std::string GenerateScene() {
    std::string s = "{\"objects\": [\n";
    int n = 0;
    for (int r = 0; r < kRoots; ++r) {
        const std::string root = "Root" + std::to_string(r);
        // The remainder closes the ring: Root99 points back to Root0. The other roots point to an
        // object further on in the file, so loading has to cope with forward references.
        const std::string next = "/Root" + std::to_string((r + 1) % kRoots);
        s += ObjectJson(root, "/" + root, next, n++) + ", \"children\": [\n";
        for (int c = 0; c < kChildrenPerRoot; ++c) {
            // Item names repeat under every root, so only the full path, such as /Root3/Item2,
            // tells them apart.
            const std::string name = "Item" + std::to_string(c);
            const std::string other =
                "/" + root + "/Item" + std::to_string((c + 1) % kChildrenPerRoot);
            s += ObjectJson(name, "/" + root + "/" + name, other, n++) + "}";
            // JSON allows no comma after the last element, hence the test for a following child.
            s += c + 1 < kChildrenPerRoot ? ",\n" : "\n";
        }
        s += "]}";
        s += r + 1 < kRoots ? ",\n" : "\n";
    }
    return s + "]}\n";
}

// Owns the folder for the life of the process. The process id in its name keeps simultaneous runs
// apart, and the destructor uses the error_code overload so that a failed removal does not throw.
struct ContentDir {
    std::filesystem::path root;
    size_t bytes = 0;
    ContentDir() {
        root = std::filesystem::temp_directory_path() /
               ("horse_bench_content_" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "scenes");
        // The stream is a temporary, so the file is flushed and closed by the end of the
        // statement, before a benchmark can read it.
        std::ofstream(root / "scenes" / "scenes.json") << R"({"scenes": ["Big"]})";
        const std::string scene = GenerateScene();
        bytes = scene.size();
        std::ofstream(root / "scenes" / "Big.json") << scene;
    }
    ~ContentDir() {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

// Made on the first call and reused after that, so the scene is generated once and removed at
// normal exit.
ContentDir& Dir() {
    static ContentDir dir;
    return dir;
}

void BM_LoadGeneratedScene(benchmark::State& state) {
    ContentDir& dir = Dir();
    size_t objects = 0, components = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // A new engine for each iteration means that no load finds objects left by the one
            // before.
            Engine engine;
            ContentLoader& loader = ContentLoader::Install(engine, dir.root.string());
            std::vector<ContentError> errors;
            if (!loader.InstallSceneList(errors)) {
                state.SkipWithError(FormatErrors(errors).c_str());
                // Leaving the timing loop early is allowed here because SkipWithError has already
                // been called.
                break;
            }
            state.ResumeTiming();
            std::string error;
            // Index 0 is Big, the only entry in the generated scenes.json.
            const bool ok = engine.scenes().LoadSceneNow(0, LoadSceneMode::Single, &error);
            state.PauseTiming();
            if (!ok) {
                state.SkipWithError(error.c_str());
                break;
            }
            // Counted while the engine is alive and the timer paused; the counters report the last
            // iteration's figures.
            objects = engine.AllObjects().size();
            components = engine.FindAll<Component>(true).size();
        }  // the engine (and the scene) go outside the timing
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
    state.counters["components"] = double(components);
    state.counters["file_MB"] = double(dir.bytes) / 1e6;
}
BENCHMARK(BM_LoadGeneratedScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Validation takes the scene's path relative to the content root, so no scene list is installed
// first.
void BM_ValidateGeneratedScene(benchmark::State& state) {
    ContentDir& dir = Dir();
    Engine engine;
    ContentLoader& loader = ContentLoader::Install(engine, dir.root.string());
    for (auto _ : state) {
        auto errors = loader.ValidateScene("scenes/Big.json");
        if (!errors.empty()) {
            state.SkipWithError(FormatErrors(errors).c_str());
            break;
        }
    }
}
BENCHMARK(BM_ValidateGeneratedScene)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
