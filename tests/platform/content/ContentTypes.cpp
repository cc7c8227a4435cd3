/*
 * Registers the types that the content tests load and call: an enumeration, two records, a data
 * asset and three components, under the names the tests' JSON uses. Registration runs at program
 * start, so a loader can create these types from text alone. The operations defined here each
 * append a line to the list behind Calls, which tests compare with the calls they expect. That
 * list and the constructed counter are shared by the whole program, so a test clears them before
 * the step it measures.
 */
#include "ContentTypes.h"

#include "platform/core/TypeRegistry.h"

namespace ContentTest {

std::vector<std::string>& Calls() {
    // Created on first use, so it is ready even for a caller that runs during static
    // initialisation.
    static std::vector<std::string> calls;
    return calls;
}
int constructed = 0;

std::string Receiver::Who() const {
    // The question mark stands for the path of a receiver that is attached to no object.
    return sceneObject() ? sceneObject()->path() : std::string("?");
}
void Receiver::SetScale(float v) {
    Calls().push_back(Who() + ".SetScale(" + platform::Value(v).ToString() + ")");
}
void Receiver::SetMood(Mood m) {
    Calls().push_back(Who() + ".SetMood(" + platform::EnumName(m) + ")");
}

namespace {
using namespace platform;

// Initialising this constant is what runs the registrations.
const bool registered = [] {
    RegisterEnum<Mood>(platform::TypeRegistry::Instance(), "ContentTest::Mood",
                       {{"Calm", Mood::Calm}, {"Wild", Mood::Wild}});
    RegisterRecord<Stat>(platform::TypeRegistry::Instance(), "ContentTest::Stat")
        .Field("key", &Stat::key)
        .Field("defaultValue", &Stat::defaultValue)
        .Done();
    RegisterRecord<Step>(platform::TypeRegistry::Instance(), "ContentTest::Step")
        .Field("text", &Step::text)
        .Field("delay", &Step::delay)
        .Field("mood", &Step::mood)
        .Field("values", &Step::values)
        .Done();
    RegisterType<HorseSO>(platform::TypeRegistry::Instance(), "ContentTest::HorseSO")
        .Base<DataAsset>()
        .Field("price", &HorseSO::price)
        .Field("stats", &HorseSO::stats)
        .Field("rival", &HorseSO::rival)
        .Field("look", &HorseSO::look)
        .Operation("Neigh", &HorseSO::Neigh)
        .Done();
    // Two operations share the name Take, and the kind of the argument, int or string, picks
    // between them.
    RegisterType<Receiver>(platform::TypeRegistry::Instance(), "ContentTest::Receiver")
        .Base<Component>()
        .Operation("Ping", &Receiver::Ping)
        .Operation("Take", &Receiver::TakeInt)
        .Operation("Take", &Receiver::TakeString)
        .Operation("SetScale", &Receiver::SetScale)
        .Operation("SetMood", &Receiver::SetMood)
        .Operation("SetTarget", &Receiver::SetTarget)
        .Operation("SetHorse", &Receiver::SetHorse)
        .Operation("Announce", &Receiver::Announce)
        .Done();
    // The order of the fields shows in messages: the UnknownField case expects the list to begin
    // with "coins, speed".
    RegisterType<Stats>(platform::TypeRegistry::Instance(), "ContentTest::Stats")
        .Base<Component>()
        .Field("coins", &Stats::coins)
        .Field("speed", &Stats::speed)
        .Field("shown", &Stats::shown)
        .Field("label", &Stats::label)
        .Field("mood", &Stats::mood)
        .Field("size", &Stats::size)
        .Field("offset", &Stats::offset)
        .Field("tint", &Stats::tint)
        .Field("turn", &Stats::turn)
        .Field("slots", &Stats::slots)
        .Field("cell", &Stats::cell)
        .Field("steps", &Stats::steps)
        .Field("names", &Stats::names)
        .Field("horse", &Stats::horse)
        .Field("target", &Stats::target)
        .Field("receiver", &Stats::receiver)
        .Field("templ", &Stats::templ)
        .Field("anything", &Stats::anything)
        .Property("Total", &Stats::Total)
        .Operation("AddCoins", &Stats::AddCoins)
        .Done();
    RegisterType<Button>(platform::TypeRegistry::Instance(), "ContentTest::Button")
        .Base<Component>()
        .Field("onClick", &Button::onClick)
        .Field("onValue", &Button::onValue)
        .Field("onText", &Button::onText)
        .Field("onStep", &Button::onStep)
        .Done();
    return true;
}();

}  // namespace
}  // namespace ContentTest
