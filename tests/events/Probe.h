// Probe: a component that scene wiring can call, recording every call as
// "Operation(argument)" so tests can check what the wiring reached.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace events_test {

class Probe : public platform::Component {
public:
    std::vector<std::string> calls;

    void Hit() { calls.push_back("Hit()"); }
    void HitInt(int32_t v) { calls.push_back("HitInt(" + std::to_string(v) + ")"); }
    void HitString(std::string v) { calls.push_back("HitString(" + v + ")"); }
};

}  // namespace events_test
