// A recording component for lifecycle tests: every moment appends
// "<object>.<component>:<Moment>" to a shared trace.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace testing_support {

struct Trace {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    void Clear() { lines.clear(); }
    // Lines containing the text, in order.
    std::vector<std::string> Only(const std::string& text) const {
        std::vector<std::string> out;
        for (auto& l : lines)
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }
};

// Registered as "Test::Probe" (fields label, recordFrames, other; operation Ping)
// so that it can be cloned and called by name.
class Probe : public platform::Component {
public:
    static inline Trace* sink = nullptr;  // set by the test fixture

    std::string label;
    bool recordFrames = false;  // Update/LateUpdate are noisy; off unless asked
    platform::Ref<platform::SceneObject> other;

    Probe() = default;
    explicit Probe(std::string l, bool frames = false) : label(std::move(l)), recordFrames(frames) {}

    void Ping() { Rec("Ping"); }

    void OnCreate() override { Rec("Create"); }
    void OnActivate() override { Rec("Activate"); }
    void OnStart() override { Rec("Start"); }
    void Update() override {
        if (recordFrames) Rec("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Rec("LateUpdate");
    }
    void OnDeactivate() override { Rec("Deactivate"); }
    void OnDestroy() override { Rec("Destroy"); }

    void Rec(const char* moment) {
        if (sink) sink->Add(label + ":" + moment);
    }
};

}  // namespace testing_support
