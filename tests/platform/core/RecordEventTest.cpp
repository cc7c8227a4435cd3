// Events that pass a record (a plain struct) reach wired operations taking it.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/BindableEvent.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

// Checks that an event carrying a plain struct hands it whole to an operation wired by name, with
// LineSink registered during static initialization.
struct Line {
    std::string text;
    int32_t speaker = 0;
};

struct LineSink : Component {
    std::string got;
    void Take(Line l) { got = l.text + "/" + std::to_string(l.speaker); }
};
const bool registered = RegisterType<LineSink>(platform::TypeRegistry::Instance(), "Test::LineSink")
                            .Base<Component>()
                            .Operation("Take", &LineSink::Take)
                            .Done();

TEST(RecordEvent, WiredCallsReceiveTheRecordItself) {
    Engine engine;
    auto* sink = engine.CreateObject("Sink")->AddComponent<LineSink>();
    BindableEvent<Line> ev;
    // The empty Value is a filler: the true flag makes the raised Line the argument, so both
    // fields must arrive.
    ev.AddPersistentCall(sink, "Take", Value(), true);
    ev.Invoke(Line{"hello", 2});
    EXPECT_EQ(sink->got, "hello/2");
}

}  // namespace
