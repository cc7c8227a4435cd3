// Every UI toolkit type is known to content by its documented name, with its
// documented fields, operations and enumeration members.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/TypeRegistry.h"
#include "platform/core/Value.h"

using namespace platform;

namespace {

// Checks by string lookup that the UI types can be reached through TypeRegistry, with the expected
// names written out as literals so that a changed registration fails here. The first test walks a
// table of types, finds each TypeInfo and asks it for the listed fields and operations, then looks
// at one record type separately. The second test does the same for enumerations, parsing each
// member name into its number. Both check one way only: a registered name that the tables lack
// goes unnoticed, so a new field or operation needs its own entry to be covered.
struct TypeCase {
    const char* name;
    // Compared with the negation of isAbstract; BrixUIElement is the one row that expects false.
    bool creatable;
    // Names only: a field that is registered under the right name but with another type still
    // passes.
    std::vector<const char*> fields;
    // An operation is looked up by name together with its argument kind, so overloads need one
    // entry each. BrixUIAnimator lists Play twice, once with None and once with Float, and both
    // must be found.
    std::vector<std::pair<const char*, ValueKind>> operations;
};

TEST(UIRegistration, TypesFieldsAndOperationsAreKnownByTheirNames) {
    // The strings must match the registered spelling exactly, odd capitals included, as in
    // "targetfilloffSet" or "DeSelect". Correcting one here without the registration makes its
    // lookup return null.
    const TypeCase cases[] = {
        {"ZAROZURIV::UI::BrixUIAnimator",
         true,
         {"speed", "wrapMode", "playOnActivation", "timeToStart", "useUnscaledTimeScale",
          "autoReverse", "reverse", "applyRootMotion", "onAnimationStart", "onAnimationFinished",
          "onAnimationPaused", "onAnimationResumed"},
         {{"Play", ValueKind::None},
          {"Play", ValueKind::Float},
          {"Stop", ValueKind::None},
          {"Pause", ValueKind::None},
          {"Resume", ValueKind::None},
          {"ResetProcessedData", ValueKind::None}}},
        {"ZAROZURIV::UI::BrixUITransformAnimation",
         true,
         {"moveSpeed", "moveSpeedCurve", "targetPositionOffset", "rotateSpeed", "rotateSpeedCurve",
          "targetRotationOffset", "scaleSpeed", "scaleSpeedCurve", "targetScaleOffset", "speed"},
         {{"Play", ValueKind::Float}}},
        {"ZAROZURIV::UI::BrixUIFillAnimation",
         true,
         {"fillType", "fillSpeed", "fillSpeedCurve", "targetfilloffSet", "wrapMode"},
         {{"Resume", ValueKind::None}}},
        {"ZAROZURIV::UI::BrixUITextCountingAnimation",
         true,
         {"countSpeed", "currentValue", "targetValue", "useWholeNumbers", "timeToStart"},
         {{"Play", ValueKind::None}}},
        {"ZAROZURIV::UI::Indicators::Indicator",
         true,
         {"infoText", "padding"},
         {{"SetInfoText", ValueKind::String}, {"SetIndicatorPosition", ValueKind::Vector3}}},
        {"Game::Tab",
         true,
         {"normal", "selected"},
         {{"Select", ValueKind::None}, {"DeSelect", ValueKind::None}}},
        {"Game::TabGroup", true, {"tabs"}, {{"Select", ValueKind::Int}}},
        {"ZAROZURIV::UI::Layout::FlexibleGridLayoutGroup",
         true,
         {"fitType", "fitX", "fitY", "rows", "columns", "cellSize", "spacing", "padding",
          "childAlignment"},
         {}},
        {"ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup",
         true,
         {"expandSetting", "m_StartCorner", "m_StartAxis", "m_CellSize", "m_Spacing",
          "m_Constraint", "m_ConstraintCount"},
         {{"constraintCount", ValueKind::Int}, {"cellSize", ValueKind::Vector2}}},
        {"ZAROZURIV::Utils::MiniComponents::UI::ScrollBarIncrementer",
         true,
         {"scrollBar", "speed", "incrementButton", "decrementButton"},
         {{"Increment", ValueKind::Float},
          {"Decrement", ValueKind::Float},
          {"Move", ValueKind::None},
          {"SetButtonsStatus", ValueKind::Vector2}}},
        {"RandonUIPanel",
         true,
         {"RandomUIPanels", "randomValue"},
         {{"SetActiveRandomUIPanel", ValueKind::None}}},
        {"Game::ButtonSFX",
         true,
         {"pitch", "volume", "clips", "audioSource"},
         {{"Play", ValueKind::None}}},
        {"BillBoard", true, {}, {}},
        {"ZAROZURIV::UI::BrixUIElement", false, {}, {}},
    };
    for (const TypeCase& c : cases) {
        const TypeInfo* type = TypeRegistry::Find(c.name);
        // A fatal check, because the next lines dereference the pointer. It also ends the test, so
        // rows after a missing type are not examined, while a missing field or operation is
        // reported and the loop goes on.
        ASSERT_NE(type, nullptr) << c.name;
        EXPECT_EQ(!type->isAbstract, c.creatable) << c.name;
        for (const char* f : c.fields) EXPECT_NE(type->FindField(f), nullptr) << c.name << "." << f;
        for (auto [op, kind] : c.operations)
            EXPECT_NE(type->FindOperation(op, kind), nullptr) << c.name << "." << op;
    }
    // The record stands outside the table because it is checked for isRecord instead of isAbstract
    // and has no operations to look up.
    const TypeInfo* element = TypeRegistry::Find("Game::TabElment");
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->isRecord);
    EXPECT_NE(element->FindField("tab"), nullptr);
    EXPECT_NE(element->FindField("panel"), nullptr);
}

TEST(UIRegistration, EnumerationsKnowTheirMembers) {
    const struct {
        const char* name;
        // The number is checked along with the name, so reordering an enumeration's members fails
        // even when every name still parses.
        std::vector<std::pair<const char*, int32_t>> members;
    } cases[] = {
        {"ZAROZURIV::UI::UIAnimationWrapMode", {{"Hold", 0}, {"Loop", 1}}},
        {"ZAROZURIV::UI::FillType", {{"Image", 0}, {"Slider", 1}}},
        {"ZAROZURIV::UI::Layout::FitType",
         {{"Uniform", 0}, {"Width", 1}, {"Height", 2}, {"FixedRows", 3}, {"FixedColumns", 4}}},
        {"ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup::ExpandSetting",
         {{"x", 0}, {"y", 1}, {"both", 2}, {"none", 3}}},
        {"ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup::Corner",
         {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}}},
        {"ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup::Axis",
         {{"Horizontal", 0}, {"Vertical", 1}}},
        {"ZAROZURIV::Utils::MiniComponents::UI::AutoExpandGridLayoutGroup::Constraint",
         {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}}},
    };
    for (const auto& c : cases) {
        const EnumInfo* info = TypeRegistry::FindEnum(std::string_view(c.name));
        ASSERT_NE(info, nullptr) << c.name;
        for (auto [member, value] : c.members) {
            // Starts at a value that no listed member has. Starting at 0 would let members such as
            // Hold or Image pass the comparison below even if Parse never wrote a result.
            int32_t parsed = -1;
            EXPECT_TRUE(info->Parse(member, parsed)) << c.name << "." << member;
            EXPECT_EQ(parsed, value) << c.name << "." << member;
        }
    }
}

}  // namespace
