// Internal to the content loader: the checked plan of a file. A file is read
// into a plan (objects, components and typed field values with references
// still unresolved), every reference and event call is checked against the
// whole plan, and only a plan without errors is turned into objects.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/JsonDoc.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Value.h"
#include "platform/scene/SceneObject.h"

namespace platform {
class Component;
class ContentLoader;
}  // namespace platform

namespace platform::content_detail {

using Json = JsonNode;

// A JSON pointer built on the stack while walking a document, formatted only
// when a message needs it.
struct Loc {
    const Loc* parent = nullptr;
    std::string_view key;
    size_t index = 0;
    bool isIndex = false;
    bool isRoot = true;
    const JsonNode* base = nullptr;  // a root that starts at this node of the document

    Loc Key(std::string_view k) const { return Loc{this, k, 0, false, false}; }
    Loc At(size_t i) const { return Loc{this, {}, i, true, false}; }
    std::string Str() const;
};

// What a value is, for messages: "field 'x' of T", "event 'e' of T, call 2:
// target", "event 'e' of T, call 2: argument of U.Op". Held as pointers into
// the registry and the plan, and written out only when a message needs it.
struct WhatText {
    const std::string* owner = nullptr;  // the type that holds the field or event
    const std::string* field = nullptr;
    int32_t call = -1;  // the event's call, when it is one
    bool target = false;
    const std::string* argOwner = nullptr;  // an argument of argOwner.argOp
    const std::string* argOp = nullptr;
    std::string Str() const;
};

struct PlanNode;
struct RefSpec;
struct PlanCall;
struct FieldValue;

struct PlanValue {
    Value scalar;                    // scalars and enums
    RefSpec* ref = nullptr;          // references (nullptr: none)
    std::vector<PlanValue> items;    // lists and arrays
    std::vector<FieldValue> record;  // only the keys written
    std::vector<PlanCall*> calls;    // events
};

struct FieldValue {
    const FieldInfo* field = nullptr;
    PlanValue value;
};

struct PlanCall {
    RefSpec* target = nullptr;
    std::string operation;
    PlanValue argument;
    bool useEventValue = false;
};

struct PlanComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldValue> fields;  // applied in order
    Component* made = nullptr;
};

struct PlanNode {
    std::string name;
    std::string tag = "Untagged";
    int32_t layer = 0;
    int32_t hideFlags = 0;
    bool active = true;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    PlanNode* parent = nullptr;
    std::vector<std::unique_ptr<PlanNode>> children;
    std::vector<PlanComponent> components;
    SceneObject* made = nullptr;

    std::string Path() const;
};

// Where object paths of a part of a file resolve: a scene's roots, or the root
// of one prefab instance (written with the name its own file gives it).
struct Scope {
    std::string file;
    std::vector<PlanNode*> roots;
    std::string rootName;
    bool prefab = false;
    bool asset = false;  // data-asset files have no objects to refer to

    // Built on first use, once the plan is complete.
    std::unordered_map<std::string_view, std::pair<PlanNode*, int>> rootIndex;
    bool indexed = false;
};

struct RefSpec {
    enum class Kind : uint8_t { Object, Asset, Prefab } kind = Kind::Object;
    std::string path;
    const TypeInfo* component = nullptr;  // the component type the reference names
    const TypeInfo* wanted = nullptr;     // what the field or argument holds (nullptr: anything)
    const Scope* scope = nullptr;
    const PlanNode* from = nullptr;  // the object the reference is written on (messages)
    const Json* at = nullptr;        // where it is written (messages)
    WhatText what;

    // Resolution.
    bool resolved = false;
    PlanNode* node = nullptr;
    int32_t componentIndex = -1;  // within node (or the prefab's root)
    const TypeInfo* targetType = nullptr;
};

struct PendingCall {
    PlanCall* call = nullptr;
    const Json* argument = nullptr;
    ValueKind eventArg = ValueKind::None;  // None: the event passes nothing
    bool eventHasArg = false;
    const Scope* scope = nullptr;
    const PlanNode* from = nullptr;
    const Json* at = nullptr;  // the call
    WhatText what;
};

struct Plan {
    std::vector<std::unique_ptr<PlanNode>> roots;
    std::deque<RefSpec> refs;
    std::deque<PlanCall> calls;
    std::deque<Scope> scopes;
    std::vector<RefSpec*> pendingRefs;
    std::vector<PendingCall> pendingCalls;
    // Data-asset files.
    const TypeInfo* assetType = nullptr;
    std::vector<FieldValue> assetFields;
};

struct PrefabEntry {
    enum class State { Unchecked, Checking, Ok, Bad, Missing } state = State::Unchecked;
    std::string file;
    JsonDoc json;
    const Json* doc = nullptr;
    std::vector<ContentError> errors;
    std::unique_ptr<Plan> plan;          // the checked plan (tells the root's component types)
    std::unique_ptr<SceneObject> templ;  // the dormant template, once built
};

struct AssetEntry {
    enum class State { Unchecked, Checking, Ok, Bad, Missing } state = State::Unchecked;
    std::string file;
    JsonDoc json;
    const Json* doc = nullptr;
    const TypeInfo* type = nullptr;
    std::vector<ContentError> errors;
};

// Reads files into plans and checks them.
class Planner {
  public:
    Planner(ContentLoader& loader, Plan& plan, std::vector<ContentError>& errors);

    void PlanScene(const Json& doc, const std::string& file);
    // The same in steps: BeginScene checks the file's shape and tells how
    // many root objects it lists (0 after an error), PlanSceneRoot plans one.
    size_t BeginScene(const Json& doc, const std::string& file);
    void PlanSceneRoot(size_t index);
    void PlanPrefab(const Json& doc, const std::string& file);
    void PlanAsset(const Json& doc, const std::string& file);
    // Resolves every reference, then checks every event call.
    void Finish();
    // The same in steps: true once everything is resolved and checked.
    bool FinishStep();
    size_t finishSteps() const { return plan_.pendingRefs.size() + plan_.pendingCalls.size(); }

  private:
    struct Ctx {
        const Scope* scope;
        const PlanNode* node;
        WhatText what;
    };
    static std::string What(const Ctx& ctx);

    enum class Keys { Object, Placement, Override };

    std::unique_ptr<PlanNode> PlanObject(const Json& j, const Loc& loc, PlanNode* parent,
                                         Scope& scope, int depth);
    std::unique_ptr<PlanNode> PlanPlacement(const Json& j, const Loc& loc, PlanNode* parent,
                                            Scope& scope, int depth);
    void PatchNode(PlanNode& node, const Json& j, const Loc& loc, Scope& scope, int depth,
                   Keys keys);
    void PlanOverride(PlanNode& root, const Json& j, const Loc& loc, Scope& scope);
    void PlanComponentEntry(PlanNode& node, const Json& j, const Loc& loc, Scope& scope);
    void ReadTransform(PlanNode& node, const Json& j, const Loc& loc, const Scope& scope);
    void ReadFields(const TypeInfo& type, const Json& j, const Loc& loc, const Scope& scope,
                    const PlanNode* node, std::vector<FieldValue>& out);
    bool ReadValue(const FieldType& t, const Json& j, const Loc& loc, const Ctx& ctx,
                   PlanValue& out, int depth);
    bool CheckContentFile(const FieldInfo& f, const Json& j, const Loc& loc, const Ctx& ctx);
    // sideComponent: a call's "component" written next to a target path.
    bool ReadRef(const TypeInfo* wanted, const std::string& wantedName, const Json& j,
                 const Loc& loc, const Ctx& ctx, RefSpec*& out, bool allowNull,
                 const Json* sideComponent = nullptr);
    bool ReadEvent(const FieldType& t, const Json& j, const Loc& loc, const Ctx& ctx,
                   PlanValue& out);
    void CheckAssetRef(RefSpec& r, const Loc& loc, const Ctx& ctx);
    void CheckPrefabRef(RefSpec& r, const Loc& loc, const Ctx& ctx);

    void Resolve(RefSpec& r);
    PlanNode* FindPath(const RefSpec& r, std::string& why);
    void CheckCall(PendingCall& pc);

    void Error(const Scope& scope, const std::string& where, const PlanNode* node,
               std::string message);
    void Error(const Scope& scope, const Loc& loc, const PlanNode* node, std::string message) {
        Error(scope, loc.Str(), node, std::move(message));
    }
    void AddForeignErrors(const std::string& file, const std::vector<ContentError>& errors);
    bool UnknownKeys(const Json& j, const Loc& loc, const Scope& scope, const PlanNode* node,
                     std::initializer_list<std::string_view> allowed, const char* what);
    const TypeInfo* FindType(std::string_view name);

    ContentLoader& loader_;
    Plan& plan_;
    std::vector<ContentError>& errors_;
    std::vector<std::string> reported_;  // files whose errors were already added
    std::unordered_map<std::string_view, const TypeInfo*> types_;  // names looked up so far
    size_t objects_ = 0;  // planned so far, against the budget
    // Planning in steps.
    const Json* sceneObjects_ = nullptr;
    Scope* sceneScope_ = nullptr;
    size_t refsDone_ = 0, callsDone_ = 0;
    std::unordered_map<const OperationInfo*, FieldType> argTypes_;
};

// Turns a checked plan into objects.
class Builder {
  public:
    Builder(ContentLoader& loader, Plan& plan) : loader_(loader), plan_(plan) {}
    // An object with its components and, for MakeTree, its children (pre-order).
    std::unique_ptr<SceneObject> MakeTree(PlanNode& node);
    std::unique_ptr<SceneObject> MakeObject(PlanNode& node);
    void ApplyTree(PlanNode& node);
    void ApplyFields(Object& object, const std::vector<FieldValue>& fields);

  private:
    void Apply(const FieldType& t, void* addr, const PlanValue& v);
    Object* Resolve(const RefSpec* r);

    ContentLoader& loader_;
    Plan& plan_;
};

// Parses a content file's text; a syntax error becomes one error with its line
// and column, and a key written twice in one object is an error too.
bool ParseContentText(std::string_view text, const std::string& file, JsonDoc& out,
                      std::vector<ContentError>& errors);

// Describes a JSON value for messages: a string ("fast"), a number (2.5), an object...
inline std::string Describe(const Json& j) {
    return j.Describe();
}

}  // namespace platform::content_detail
