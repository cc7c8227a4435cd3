// Saves are outside input that reaches the scenes: any bytes the reader takes
// are restored into the shipped MockOut scene (its three horses and its save
// holder). Whatever the restore does (it may stop at an entry of the wrong
// kind), every horse stays where a scene can be, the scene steps and renders
// its frame data on, and the state captured afterwards is one the reader
// takes back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "RegisteredTypes.h"
#include "foundation/GenericSaveableObject.h"
#include "foundation/ISaveable.h"
#include "foundation/SaveableEntity.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

using namespace platform;
using ZAROZURIV::DataManagement::SaveSystem::GenericSaveableObject;

namespace {

Engine& MockOut() {
    static Engine* engine = [] {
        Log::enabled(false);
        auto* e = new Engine();
        ContentLoader& loader = ContentLoader::Install(*e, HORSE_SOURCE_DIR "/content");
        std::vector<ContentError> errors;
        if (!loader.InstallSceneList(errors) ||
            !e->scenes().LoadSceneNow(e->scenes().IndexOf("MockOut"), LoadSceneMode::Single))
            __builtin_trap();
        return e;
    }();
    return *engine;
}

bool Somewhere(const Vector3& v) {
    const float bound = GenericSaveableObject::kMaxCoordinate;
    return std::fabs(v.x) <= bound && std::fabs(v.y) <= bound && std::fabs(v.z) <= bound;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine& engine = MockOut();
    nrbf::ReadResult r = nrbf::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.ok()) return 0;
    try {
        ZAROZURIV::DataManagement::SaveSystem::RestoreSceneState(*r.state);
    } catch (const ZAROZURIV::DataManagement::SaveSystem::SaveStateError&) {
        // What was restored before the wrong entry stays; the rest is left.
    }
    for (GenericSaveableObject* g : engine.FindAll<GenericSaveableObject>(true))
        if (!Somewhere(g->object().position()) ||
            !std::isfinite(g->object().eulerAngles().x + g->object().eulerAngles().y +
                           g->object().eulerAngles().z))
            __builtin_trap();
    engine.Step(1.0f / 30);
    SaveDictionary captured;
    ZAROZURIV::DataManagement::SaveSystem::CaptureSceneState(captured);
    nrbf::ReadResult again = nrbf::Read(nrbf::Write(captured));
    if (!again.ok() || !(*again.state == captured)) __builtin_trap();
    return 0;
}
