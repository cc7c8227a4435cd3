// Scenes built across frames (behind a closed activation gate, a slice a
// frame) against the same scenes built at once: the same objects, components
// and field values, the same creation, activation and start moments in the
// same order, nothing visible before the scene activates, and nothing left
// behind by a load that fails or is cancelled half-way.
#include <gtest/gtest.h>

#include <functional>

#include "ContentTypes.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/BindableEvent.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "support/Prefs.h"
#include "support/Trace.h"

using namespace platform;
using testing_support::Probe;
using testing_support::Trace;

namespace {

// ---- A generic picture of a built tree: every object, component and field,
// references written as the path of what they point at.

std::string Where(const Object* o) {
    if (!o) return "null";
    if (auto* so = dynamic_cast<const SceneObject*>(o)) return so->path();
    if (auto* c = dynamic_cast<const Component*>(o)) {
        const TypeInfo* t = TypeRegistry::Of(*c);
        return (c->sceneObject() ? c->sceneObject()->path() : std::string("?")) + "#" +
               (t ? t->name : std::string("?"));
    }
    return "asset:" + o->name();
}

void DumpValue(const FieldType& t, const void* addr, std::string& out, int depth);

void DumpFields(const TypeInfo& type, const void* addr, std::string& out, int depth) {
    for (const FieldInfo* f : type.AllFields()) {
        out += " " + f->name + "=";
        DumpValue(*f->type, f->address(const_cast<void*>(addr)), out, depth + 1);
    }
}

void DumpValue(const FieldType& t, const void* addr, std::string& out, int depth) {
    if (depth > 8) return;
    switch (t.kind) {
        case ValueKind::Object:
            out += Where(t.get(addr).AsObject());
            return;
        case ValueKind::List: {
            const size_t n = t.listSize(addr);
            out += "[";
            for (size_t i = 0; i < n; ++i)
                DumpValue(*t.element, t.listAt(const_cast<void*>(addr), i), out, depth + 1),
                    out += ",";
            out += "]";
            return;
        }
        case ValueKind::Record:
            out += "{";
            if (const TypeInfo* r = t.record ? t.record() : nullptr) DumpFields(*r, addr, out, depth);
            out += "}";
            return;
        case ValueKind::Event: {
            out += "<";
            for (const PersistentCall& c : t.asEvent(const_cast<void*>(addr))->calls)
                out += Where(c.target.get()) + "." + c.operation + "(" +
                       (c.useEventValue ? std::string("value") : c.argument.ToString()) + ")";
            out += ">";
            return;
        }
        default:
            out += t.get ? t.get(addr).ToString() : std::string("?");
    }
}

void DumpTree(const SceneObject& o, std::string& out) {
    const Vector3 p = o.localPosition(), s = o.localScale();
    const Quaternion r = o.localRotation();
    out += o.path() + " tag=" + o.tag() + " layer=" + std::to_string(o.layer()) +
           " active=" + std::to_string(o.activeSelf()) + " hide=" + std::to_string(o.hideFlags()) +
           " at=" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) +
           " turn=" + std::to_string(r.w) + "," + std::to_string(r.x) + "," +
           std::to_string(r.y) + "," + std::to_string(r.z) + " scale=" + std::to_string(s.x) +
           "," + std::to_string(s.y) + "," + std::to_string(s.z) + "\n";
    for (auto& c : o.components()) {
        const TypeInfo* t = TypeRegistry::Of(*c);
        out += "  " + (t ? t->name : std::string("?")) + " enabled=" +
               std::to_string(c->enabled()) + " created=" + std::to_string(c->created());
        if (t) DumpFields(*t, c.get(), out, 0);
        out += "\n";
    }
    for (size_t i = 0; i < o.childCount(); ++i) DumpTree(*o.child(i), out);
}

std::string Dump(const Scene& scene) {
    std::string out;
    for (auto& root : scene.roots()) DumpTree(*root, out);
    return out;
}

// Runs a job to its end with a zero budget (one step a call); the number of calls.
size_t RunJob(SceneBuildJob& job, Scene& scene, std::string& error) {
    size_t calls = 0;
    SceneBuildJob::Status status = SceneBuildJob::Status::Working;
    while (status == SceneBuildJob::Status::Working && calls < 1000000) {
        status = job.Continue(scene, 0, error);
        ++calls;
    }
    EXPECT_EQ(status, SceneBuildJob::Status::Done) << error;
    return calls;
}

// ---- Every shipped scene: built in slices, it is the scene built at once.

TEST(SceneBuiltInSlices, EveryShippedSceneComesOutAsTheSceneBuiltAtOnce) {
    testing_support::ScopedMemoryPrefs prefs;
    Engine engine;
    ContentLoader& loader = ContentLoader::Install(engine, HORSE_SOURCE_DIR "/content");
    std::vector<ContentError> errors;
    ASSERT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
    for (int32_t i = 0; i < engine.scenes().sceneCount(); ++i) {
        const std::string name = engine.scenes().SceneName(i);
        SCOPED_TRACE(name);
        const std::string file =
            name == "MainMenu" ? "scenes/MainMenu.json" : "scenes/" + name + ".json";
        Scene atOnce(i, name), inSlices(i, name);
        ASSERT_TRUE(loader.BuildScene(file, atOnce, errors)) << FormatErrors(errors);
        auto job = loader.SceneJob(file);
        std::string error;
        const size_t steps = RunJob(*job, inSlices, error);
        EXPECT_GT(steps, inSlices.rootCount());  // really spread out
        EXPECT_EQ(Dump(inSlices), Dump(atOnce));
    }
}

// ---- A small scene of recording components, through the scene service.

const char* kProbeScene = R"({"objects": [
  {"name": "A", "components": [{"type": "Test::Probe", "fields": {"label": "a", "other": "/B/C"}}],
   "children": [{"name": "A1", "components": [{"type": "Test::Probe", "fields": {"label": "a1"}},
                                               {"type": "Test::Probe", "fields": {"label": "a1b"}}]}]},
  {"name": "B", "components": [{"type": "Test::Probe", "fields": {"label": "b", "other": "/A"}}],
   "children": [{"name": "C", "components": [{"type": "Test::Probe", "fields": {"label": "c"}}]},
                {"name": "Off", "active": false,
                 "components": [{"type": "Test::Probe", "fields": {"label": "off"}}]}]},
  {"prefab": "ui/Probed", "name": "P"}
]})";
const char* kProbedPrefab = R"({"name": "Probed",
  "components": [{"type": "Test::Probe", "fields": {"label": "p", "other": "/Probed/Kid"}}],
  "children": [{"name": "Kid", "components": [{"type": "Test::Probe", "fields": {"label": "pk"}}]}]})";

class SceneLoadFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Probe::sink = &trace;
        files = std::make_shared<MemorySource>();
        files->Set("scenes/scenes.json", R"({"scenes": ["Empty", "Probes", "Bad"]})");
        files->Set("scenes/Empty.json", R"({"objects": [{"name": "Keep"}]})");
        files->Set("scenes/Probes.json", kProbeScene);
        files->Set("prefabs/ui/Probed.json", kProbedPrefab);
        // Checks fine until the last root's reference, which names nothing.
        files->Set("scenes/Bad.json", R"({"objects": [
            {"name": "X", "components": [{"type": "Test::Probe", "fields": {"label": "x"}}]},
            {"name": "Y", "components": [{"type": "Test::Probe", "fields": {"other": "/Nowhere"}}]}]})");
    }
    void TearDown() override { Probe::sink = nullptr; }

    std::unique_ptr<Engine> Start() {
        auto engine = std::make_unique<Engine>();
        ContentLoader& loader = ContentLoader::Install(*engine, files);
        std::vector<ContentError> errors;
        EXPECT_TRUE(loader.InstallSceneList(errors)) << FormatErrors(errors);
        EXPECT_TRUE(engine->scenes().LoadSceneNow(0));
        engine->scenes().buildBudget(0);  // one step a frame
        return engine;
    }

    // A load of scene 1 with the gate open from the start (built at once), or
    // held closed for `closedFrames` frames (built across them).
    std::string LoadProbes(int closedFrames, size_t* framesToBuild = nullptr) {
        auto engine = Start();
        trace.Clear();
        auto h = engine->scenes().LoadScene(1);
        h->allowActivation = closedFrames == 0;
        int frames = 0;
        for (; frames < closedFrames; ++frames) {
            engine->Step(0.1f);
            EXPECT_TRUE(trace.lines.empty()) << "a moment ran before activation";
            EXPECT_EQ(engine->FindObject("A"), nullptr);
            EXPECT_EQ(engine->FindAll<Probe>(true).size(), 0u);
            EXPECT_EQ(engine->scenes().activeSceneIndex(), 0);
            EXPECT_FALSE(h->done);
            if (framesToBuild && *framesToBuild == 0 && h->progress >= 0.9f)
                *framesToBuild = size_t(frames + 1);
        }
        h->allowActivation = true;
        engine->Step(0.1f);
        EXPECT_TRUE(h->done);
        EXPECT_FALSE(h->failed) << h->error;
        EXPECT_EQ(engine->scenes().activeSceneIndex(), 1);
        engine->Step(0.1f);  // the starts
        std::string out;
        for (auto& l : trace.lines) out += l + "\n";
        return out + Dump(*engine->scenes().activeScene());
    }

    Trace trace;
    std::shared_ptr<MemorySource> files;
};

TEST_F(SceneLoadFixture, BuiltAcrossFramesItRunsTheSameMomentsInTheSameOrderAsAtOnce) {
    const std::string atOnce = LoadProbes(0);
    size_t frames = 0;
    const std::string acrossFrames = LoadProbes(200, &frames);
    EXPECT_GT(frames, 10u);  // one step a frame: read, parse, plan, check, make, fill
    EXPECT_EQ(acrossFrames, atOnce);
    // And the order is the engine's: creation then activation per component,
    // pre-order, the inactive object left out, starts the frame after.
    EXPECT_NE(atOnce.find("a:Create\na:Activate\na1:Create\na1:Activate\na1b:Create\n"),
              std::string::npos)
        << atOnce;
    EXPECT_EQ(atOnce.find("off:"), std::string::npos);
    EXPECT_LT(atOnce.find("pk:Activate"), atOnce.find("a:Start"));
}

TEST_F(SceneLoadFixture, AFailingOrCancelledLoadLeavesNothingBehind) {
    struct Case {
        const char* name;
        int32_t scene;
        bool cancel;
    };
    for (const Case& c : {Case{"bad reference", 2, false}, Case{"cancelled", 1, true}}) {
        SCOPED_TRACE(c.name);
        auto engine = Start();
        LogCapture log;
        trace.Clear();
        auto h = engine->scenes().LoadScene(c.scene);
        h->allowActivation = false;
        // Half-way: the plan is checked and some objects exist (dormant) in the cancelled case.
        for (int i = 0; i < 12 && !h->done; ++i) engine->Step(0.1f);
        if (c.cancel) {
            EXPECT_FALSE(h->done);
            engine->scenes().CancelLoad(h);
        }
        EXPECT_TRUE(h->done);
        EXPECT_TRUE(h->failed);
        EXPECT_FALSE(h->error.empty());
        h->allowActivation = true;
        for (int i = 0; i < 3; ++i) engine->Step(0.1f);
        EXPECT_TRUE(trace.lines.empty());
        EXPECT_EQ(engine->scenes().activeSceneIndex(), 0);
        EXPECT_EQ(engine->scenes().loadedScenes().size(), 1u);
        EXPECT_EQ(engine->AllObjects(true).size(), 1u);  // the first scene's "Keep"
        EXPECT_EQ(c.cancel, !log.Contains("could not be loaded"));
        // The service is free for the next load.
        auto next = engine->scenes().LoadScene(1);
        engine->Step(0.1f);
        EXPECT_TRUE(next->done);
        EXPECT_EQ(engine->scenes().activeSceneIndex(), 1);
    }
}

TEST_F(SceneLoadFixture, ABadFileBuiltAcrossFramesReportsWhatBuildingAtOnceReports) {
    auto engine = Start();
    ContentLoader* loader = engine->GetModule<ContentLoader>();
    Scene scene(2, "Bad");
    std::vector<ContentError> atOnce;
    EXPECT_FALSE(loader->BuildScene("scenes/Bad.json", scene, atOnce));
    auto job = loader->SceneJob("scenes/Bad.json");
    std::string error;
    SceneBuildJob::Status status = SceneBuildJob::Status::Working;
    for (int i = 0; i < 100 && status == SceneBuildJob::Status::Working; ++i)
        status = job->Continue(scene, 0, error);
    EXPECT_EQ(status, SceneBuildJob::Status::Failed);
    EXPECT_EQ(error, FormatErrors(atOnce));
    EXPECT_EQ(scene.rootCount(), 0u);
}

}  // namespace
