/*
 * Mirrors the scene's colliders and rigidbodies into a Bullet world, steps it, and reports trigger
 * overlaps and ray hits back. Activating a component creates a proxy that the Impl lists own; the
 * component keeps a raw proxy_ pointer, which has to be cleared before the proxy dies. A body
 * simulates with the first registered collider among its object's components, and further
 * colliders there stand alone as static volumes. A fixed step goes scene to Bullet, simulation,
 * Bullet to scene, then trigger moments, in that order. Raycast first brings Bullet up to date if
 * a transform or the set of proxies changed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

// ---- Proxies: what Bullet holds for a collider or a body ----------------------

struct ColliderProxy {
    // A component leaves through this pointer, so it leaves the world it joined, whichever engine
    // is current by then.
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    uint64_t order = 0;  // registration order, for a stable moment order
    size_t index = 0;    // position in Impl::colliders
    // What the shape was last built or resized from; SyncVolume compares it with a fresh
    // description to spot a change.
    ShapeDesc desc;
    // Bullet keeps raw pointers to this shape, from own and from a body that takes the volume, so
    // both need another shape before this one is freed.
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> own;  // used while no body takes the volume
    BodyProxy* body = nullptr;               // the body that uses this volume
    bool inWorld = false;
    // The isTrigger value last passed on to Bullet, not the live one.
    bool trigger = false;
    // Kept current only while the volume stands alone; with a body, the pose is the body's world
    // transform.
    btTransform transform = btTransform::getIdentity();
};

// What Bullet holds for a Rigidbody. The applied fields remember what was last handed over, so
// ApplyBodySettings takes the body out of the world and back only on a change or when forced.
struct BodyProxy {
    PhysicsWorld::Impl* world = nullptr;
    Rigidbody* rb = nullptr;
    SceneObject* object = nullptr;
    size_t index = 0;
    std::unique_ptr<btEmptyShape> empty;
    std::unique_ptr<btRigidBody> body;
    ColliderProxy* volume = nullptr;
    bool written = false;  // the transform below was written by the last step
    // Read back from the object after the last step; if the object's pose differs from it later,
    // something other than the simulation moved the object.
    Vector3 writtenPosition{0, 0, 0};
    Quaternion writtenRotation{1, 0, 0, 0};
    // Matches no real mass: kinematic bodies use 0 and the others at least 1e-6.
    float appliedMass = -1;
    bool appliedKinematic = false;
    bool appliedTrigger = false;
};

namespace {

using PairKey = std::pair<uint64_t, uint64_t>;

// Stored under the two registration orders, smaller first, so colliders 7 and 3 share the key {3,
// 7} whichever of them found the other.
struct PairState {
    Ref<Collider> trigger;  // a trigger of the pair
    Ref<Collider> other;
    // Set just before the Enter moment goes out. Stay and Exit are sent only for pairs that have
    // it, so nobody hears of an end without a beginning.
    bool entered = false;
};

enum class Moment { Enter, Stay, Exit };

btVector3 Bt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 Gl(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
// Bullet takes w last while the Quaternion constructor takes it first, so the components change
// places in both directions.
btQuaternion Bt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quaternion Gl(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

// An exact comparison: even the smallest move counts, and only a volume that did not move at all
// skips its bounds update.
bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

constexpr float kMinDimension = 1e-4f;  // degenerate volumes confuse the narrow phase

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& d) {
    constexpr float kMin = kMinDimension;
    switch (d.kind) {
        case ShapeKind::Box:
            return std::make_unique<btBoxShape>(btVector3(std::max(d.halfExtents.x, kMin),
                                                          std::max(d.halfExtents.y, kMin),
                                                          std::max(d.halfExtents.z, kMin)));
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(d.radius, kMin));
        case ShapeKind::Capsule: {
            const float r = std::max(d.radius, kMin);
            // The height includes both caps, but Bullet's capsule height does not: height 2 with
            // radius 0.5 leaves a cylinder of 1. A height below twice the radius gives 0, which is
            // a sphere.
            const float cylinder = std::max(d.height - 2 * r, 0.0f);
            if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    // Reached only when kind holds none of the three values above; callers still get a shape,
    // never null.
    return std::make_unique<btSphereShape>(kMin);
}

// Gives a sphere or capsule the size d asks for in place, as its constructor
// would have set it up, when only its size changed: a volume whose object's
// scale is animated changes size every step, and a new shape each step would
// allocate. False when the shape has to be made anew.
bool ResizeShape(btCollisionShape& shape, const ShapeDesc& was, const ShapeDesc& d) {
    if (was.kind != d.kind || was.axis != d.axis) return false;
    if (d.kind == ShapeKind::Sphere) {
        static_cast<btSphereShape&>(shape).setUnscaledRadius(std::max(d.radius, kMinDimension));
        return true;
    }
    // Boxes are not resized in place; SyncVolume then builds a new one.
    if (d.kind != ShapeKind::Capsule) return false;
    auto& capsule = static_cast<btCapsuleShape&>(shape);
    const float r = std::max(d.radius, kMinDimension);
    const float cylinder = std::max(d.height - 2 * r, 0.0f);
    btVector3 dimensions(r, r, r);
    // The long axis holds half the cylinder and the other two hold the radius: radius 0.5 and
    // height 3 along y give (0.5, 1, 0.5).
    dimensions[std::clamp(d.axis, 0, 2)] = 0.5f * cylinder;
    capsule.setImplicitShapeDimensions(dimensions);
    // A capsule's margin is its radius; its own setMargin ignores changes.
    capsule.btConvexInternalShape::setMargin(r);
    return true;
}

// Where the volume sits: the object's pose with the collider's scaled centre.
btTransform VolumeTransform(const SceneObject& o, const Collider* c) {
    const Quaternion r = o.rotation();
    Vector3 p = o.position();
    // The centre is scaled before it is turned: centre (1, 0, 0) at scale (2, 1, 1), turned 90
    // degrees about z, moves the volume by 2 along y. Without a collider the result is the
    // object's own pose.
    if (c) p += r * (c->center * o.lossyScale());
    return btTransform(Bt(r), Bt(p));
}

// Bullet multiplies velocity by (1 - damping)^dt, so a damping of 1 - exp(-drag) makes it decay as
// exp(-drag * dt), whatever the step length. Drag 1 gives about 0.632; zero or negative drag gives
// none.
float LinearDamping(float drag) {
    return drag <= 0 ? 0.0f : std::min(1.0f, 1.0f - std::exp(-drag));
}

}  // namespace

// ---- The world ----------------------------------------------------------------------

struct PhysicsWorld::Impl {
    PhysicsWorld* owner = nullptr;
    // The declaration order matters: the dispatcher needs config, and the world needs all four
    // members above it. They are built first and destroyed after the world.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    // In both lists an entry's index field equals its slot, which lets a proxy be removed without
    // a search. Whoever moves an entry has to update it.
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    uint64_t nextOrder = 1;
    // The scene's transform revision at the last sync; while it is unchanged and dirty is false,
    // an unforced Sync has nothing to do.
    uint64_t syncedRevision = 0;
    bool dirty = true;  // something was added or removed since the last sync
    bool shuttingDown = false;
    // Sorted by key, which UpdateTriggers relies on when it walks this map alongside its sorted
    // findings.
    std::map<PairKey, PairState> pairs;

    explicit Impl(PhysicsWorld* o) : owner(o) {
        // Static volumes get their bounds refreshed by us when they move.
        world.setForceUpdateAllAabbs(false);
    }

    // Takes the objects out while the Bullet world still exists, and clears proxy_ so that
    // components destroyed later do not reach into a dead world. A component that dies earlier has
    // removed its own proxy, so rb and collider still point at live ones here.
    ~Impl() {
        for (auto& b : bodies) {
            if (b->body->getBroadphaseHandle()) world.removeRigidBody(b->body.get());
            b->rb->proxy_ = nullptr;
        }
        for (auto& c : colliders) {
            if (c->inWorld) world.removeCollisionObject(c->own.get());
            c->collider->proxy_ = nullptr;
        }
    }

    // ---- Volumes of colliders

    void PutInWorld(ColliderProxy& p) {
        // A volume is in the world either through its own object or through a body, never both, or
        // it would collide twice.
        if (p.inWorld || p.body) return;
        p.own->setWorldTransform(p.transform);
        world.addCollisionObject(p.own.get());
        p.inWorld = true;
    }
    void TakeOutOfWorld(ColliderProxy& p) {
        if (!p.inWorld) return;
        world.removeCollisionObject(p.own.get());
        p.inWorld = false;
    }

    // A volume standing alone is static. A trigger also gives no contact response, so things pass
    // through it while contacts can still be detected.
    void SetOwnFlags(ColliderProxy& p) {
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p.own->setCollisionFlags(flags);
    }

    // Brings a volume's shape, pose and kind up to date; true if the shape was rebuilt.
    bool SyncVolume(ColliderProxy& p) {
        const SceneObject& o = *p.object;
        const ShapeDesc d = p.collider->WorldShape(o.lossyScale());
        bool rebuilt = false;
        if (!p.shape || !(d == p.desc)) {
            // On a rebuild, own and the body get the new shape before the old one is released.
            if (!p.shape || !ResizeShape(*p.shape, p.desc, d)) {
                auto shape = MakeShape(d);
                p.own->setCollisionShape(shape.get());
                if (p.body) p.body->body->setCollisionShape(shape.get());
                p.shape = std::move(shape);  // the old one is no longer referenced
            }
            p.desc = d;
            // Also set after a resize in place, because the body's inertia depends on the size and
            // SyncBody has to work it out again.
            rebuilt = true;
        }
        if (p.trigger != p.collider->isTrigger) {
            p.trigger = p.collider->isTrigger;
            SetOwnFlags(p);
        }
        if (p.body) return rebuilt;  // the body places the volume
        const btTransform t = VolumeTransform(o, p.collider);
        if (rebuilt || !SameTransform(t, p.transform)) {
            p.transform = t;
            p.own->setWorldTransform(t);
            // Forced bounds updates are off, so a moved or resized static volume would otherwise
            // still be looked up at its old place.
            if (p.inWorld) world.updateSingleAabb(p.own.get());
        }
        return rebuilt;
    }

    // ---- Bodies

    void ApplyBodySettings(BodyProxy& b, bool force) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        const bool trigger = b.volume && b.volume->trigger;
        // Bullet treats mass 0 as immovable. Kinematic bodies get exactly that, and dynamic ones
        // are kept above it even when their mass field is 0 or negative.
        const float mass = rb.isKinematic ? 0.0f : std::max(rb.mass, 1e-6f);
        if (force || mass != b.appliedMass || rb.isKinematic != b.appliedKinematic ||
            trigger != b.appliedTrigger) {
            // The body leaves the world and joins it again because Bullet picks its collision
            // group and its list of moving bodies at the moment of adding. A new body has no
            // broadphase handle yet and is only added.
            const bool wasIn = body.getBroadphaseHandle() != nullptr;
            if (wasIn) world.removeRigidBody(&body);
            btCollisionShape* shape = b.volume ? b.volume->shape.get() : b.empty.get();
            body.setCollisionShape(shape);
            // The empty shape cannot compute an inertia, so a body without a volume gets its mass
            // on each axis: mass 2 gives (2, 2, 2).
            btVector3 inertia(1, 1, 1);
            if (b.volume)
                shape->calculateLocalInertia(mass, inertia);
            else
                inertia *= mass;
            body.setMassProps(mass, rb.isKinematic ? btVector3(0, 0, 0) : inertia);
            body.updateInertiaTensor();
            // Read after setMassProps, which sets or clears the static flag by mass; only the two
            // bits decided here are rewritten.
            int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
            if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            body.setCollisionFlags(flags);
            // A kinematic body must not fall asleep, since it is moved from outside and not by
            // forces.
            body.setActivationState(rb.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            // User pointers in this world are a ColliderProxy or null. Ray and contact callbacks
            // cast them without asking, so this one has to follow each change of volume.
            body.setUserPointer(b.volume);
            world.addRigidBody(&body);
            b.appliedMass = mass;
            b.appliedKinematic = rb.isKinematic;
            b.appliedTrigger = trigger;
        }
        // Damping and gravity are set on each call, as they need no removal from the world.
        // Gravity comes after the mass because Bullet stores it as a force, acceleration times
        // mass.
        body.setDamping(LinearDamping(rb.drag), LinearDamping(rb.angularDrag));
        body.setGravity(rb.useGravity && !rb.isKinematic ? Bt(owner->gravity())
                                                         : btVector3(0, 0, 0));
    }

    void SyncBody(BodyProxy& b) {
        // A changed shape needs new inertia even if mass and flags stayed the same, hence the
        // forced call.
        if (b.volume && SyncVolume(*b.volume)) ApplyBodySettings(b, true);
        ApplyBodySettings(b, false);
        const SceneObject& o = *b.object;
        const Vector3 pos = o.position();
        const Quaternion rot = o.rotation();
        // The pose goes to Bullet if the body is kinematic, was not written by the last step, or
        // no longer stands where that step left it. Otherwise Bullet's own pose stays, so the
        // simulation is not disturbed by rounding on the way through the scene.
        if (b.rb->isKinematic || !b.written || pos != b.writtenPosition ||
            rot != b.writtenRotation) {
            const btTransform t = VolumeTransform(o, b.volume ? b.volume->collider : nullptr);
            b.body->setWorldTransform(t);
            b.body->setInterpolationWorldTransform(t);
            // A sleeping body would hang where it was put, even in mid-air.
            if (!b.rb->isKinematic) b.body->activate(true);
            world.updateSingleAabb(b.body.get());
            b.written = false;
        }
    }

    void WriteBack(BodyProxy& b) {
        if (b.rb->isKinematic) return;
        SceneObject& o = *b.object;
        const btTransform& t = b.body->getWorldTransform();
        const Quaternion rot = glm::normalize(Gl(t.getRotation()));
        Vector3 pos = Gl(t.getOrigin());
        // Undoes the offset added by VolumeTransform: with centre (0, 1, 0), scale 2 and no
        // rotation, a body at y = 5 puts the object at y = 3.
        if (b.volume) pos -= rot * (b.volume->collider->center * o.lossyScale());
        o.position(pos);
        o.rotation(rot);
        // Read back instead of reusing pos and rot, because the object may return slightly
        // different values than it was given, and SyncBody compares exactly.
        b.writtenPosition = o.position();
        b.writtenRotation = o.rotation();
        b.written = true;
    }

    // Swap-remove: the order of the list does not matter, moments go by `order`.
    std::unique_ptr<ColliderProxy> Erase(ColliderProxy& p) {
        const size_t i = p.index;
        std::unique_ptr<ColliderProxy> owned = std::move(colliders[i]);
        // Skipped for the last entry: its slot was just emptied, so setting the index through it
        // would follow a null pointer.
        if (i + 1 != colliders.size()) {
            colliders[i] = std::move(colliders.back());
            colliders[i]->index = i;
        }
        colliders.pop_back();
        return owned;
    }

    // Only components with a proxy count, so inactive bodies are passed over; FirstVolumeOf does
    // the same for colliders.
    BodyProxy* BodyOf(const SceneObject& o) const {
        for (auto& c : o.components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
                if (rb->proxy_) return rb->proxy_;
        return nullptr;
    }
    ColliderProxy* FirstVolumeOf(const SceneObject& o) const {
        for (auto& c : o.components())
            if (auto* col = dynamic_cast<Collider*>(c.get()))
                if (col->proxy_) return col->proxy_;
        return nullptr;
    }

    // Decides which volume a body of the object uses; the others stand alone.
    void Rebind(SceneObject& o) {
        // The choice follows component order, not registration order. If B registers first it gets
        // the body; when A, listed before B, registers later, A takes over and B goes back to
        // standing alone.
        BodyProxy* b = BodyOf(o);
        ColliderProxy* first = b ? FirstVolumeOf(o) : nullptr;
        if (b && b->volume != first) {
            if (ColliderProxy* old = b->volume) {
                // The body pointer is cleared first, since PutInWorld refuses a volume that a body
                // holds. The transform went stale while the body carried the volume, so it is
                // worked out again.
                old->body = nullptr;
                old->transform = VolumeTransform(o, old->collider);
                PutInWorld(*old);
            }
            b->volume = first;
            if (first) {
                TakeOutOfWorld(*first);
                first->body = b;
            }
            ApplyBodySettings(*b, true);
            // The new volume may have another centre, so the body's pose has to be set again at
            // the next sync.
            b->written = false;
        }
        // Takes in volumes that were not chosen, including one registered just now; those already
        // in the world are left alone.
        for (auto& c : o.components())
            if (auto* col = dynamic_cast<Collider*>(c.get()))
                if (col->proxy_ && !col->proxy_->body) PutInWorld(*col->proxy_);
        dirty = true;
    }

    btCollisionObject* CollisionObjectOf(ColliderProxy& p) {
        if (p.body) return p.body->body.get();
        return p.inWorld ? p.own.get() : nullptr;
    }

    void Sync(bool force) {
        // Plain field edits such as center, isTrigger or mass change neither dirty nor the
        // revision, so they reach Bullet only through a forced sync.
        if (!force && !dirty && SceneObject::transformRevision() == syncedRevision) return;
        // Volumes held by a body are brought up to date in SyncBody, which also has to react to a
        // new shape.
        for (auto& c : colliders)
            if (!c->body) SyncVolume(*c);
        for (auto& b : bodies) SyncBody(*b);
        syncedRevision = SceneObject::transformRevision();
        dirty = false;
    }

    // ---- Trigger moments

    static void Tell(Moment m, Collider& self, Collider& other) {
        SceneObject* o = self.sceneObject();
        if (!o) return;
        // Handlers may add or destroy components, so the targets are copied first and each
        // reference is checked again right before its call. Each active component of the object is
        // told, not only the collider.
        std::vector<Ref<Component>> targets;
        targets.reserve(o->components().size());
        for (auto& c : o->components()) targets.emplace_back(c.get());
        const Ref<Collider> otherRef(&other);
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled() || !otherRef) continue;
            switch (m) {
                case Moment::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case Moment::Stay:
                    c->OnTriggerStay(other);
                    break;
                case Moment::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        }
    }

    void TellPair(Moment m, const Ref<Collider>& a, const Ref<Collider>& b) {
        if (shuttingDown) return;
        // Both sides hear of the other. The references are tested anew for the second call,
        // because a handler in the first may have destroyed either collider.
        if (Collider* ca = a.get(); ca && b) Tell(m, *ca, *b.get());
        if (Collider* cb = b.get(); cb && a) Tell(m, *cb, *a.get());
    }

    // Finds the overlaps of the trigger volumes, compares them with the pairs of the previous
    // step, and sends Exit, then Enter, then Stay. A new pair hears Enter in this step and Stay
    // from the next one on.
    void UpdateTriggers() {
        struct Found {
            PairKey key;
            ColliderProxy* trigger;
            ColliderProxy* other;
        };
        std::vector<Found> found;

        struct Collector : btCollisionWorld::ContactResultCallback {
            const btCollisionObject* self = nullptr;
            ColliderProxy* mine = nullptr;
            std::vector<ColliderProxy*> others;
            bool needsCollision(btBroadphaseProxy*) const override { return true; }
            btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int,
                                     const btCollisionObjectWrapper* w1, int, int) override {
                const btCollisionObject* o = w0->getCollisionObject() == self
                                                 ? w1->getCollisionObject()
                                                 : w0->getCollisionObject();
                auto* p = static_cast<ColliderProxy*>(o->getUserPointer());
                // Bullet reports each contact point separately, so a volume is noted once only.
                // Colliders of the same object do not form pairs with each other.
                if (p && p != mine && p->object != mine->object &&
                    std::find(others.begin(), others.end(), p) == others.end())
                    others.push_back(p);
                return 0;
            }
        };

        for (auto& c : colliders) {
            if (!c->trigger) continue;
            btCollisionObject* obj = CollisionObjectOf(*c);
            if (!obj || !obj->getBroadphaseHandle()) continue;
            Collector cb;
            cb.self = obj;
            cb.mine = c.get();
            world.contactTest(obj, cb);
            for (ColliderProxy* o : cb.others) {
                // Smaller order first, so both directions of a pair give the same key.
                const PairKey key{std::min(c->order, o->order), std::max(c->order, o->order)};
                found.push_back({key, c.get(), o});
            }
        }
        std::sort(found.begin(), found.end(),
                  [](const Found& x, const Found& y) { return x.key < y.key; });
        // Two triggers that touch each find the other and give two entries with one key; one of
        // them is kept.
        found.erase(std::unique(found.begin(), found.end(),
                                [](const Found& x, const Found& y) { return x.key == y.key; }),
                    found.end());

        // The new pair set first, so that moments see a consistent state.
        std::vector<std::pair<Ref<Collider>, Ref<Collider>>> exits;
        std::vector<PairKey> enters, stays;
        // Both lists are sorted, so one walk separates them. With known pairs {1,2} and {3,5} and
        // found {1,2} and {2,4}, {1,2} stays, {2,4} enters and {3,5} exits.
        size_t f = 0;
        for (auto it = pairs.begin(); it != pairs.end();) {
            while (f < found.size() && found[f].key < it->first) {
                enters.push_back(found[f].key);
                ++f;
            }
            if (f < found.size() && found[f].key == it->first) {
                if (it->second.entered) stays.push_back(it->first);
                ++f;
                ++it;
            } else {
                // The references are copied out because the map entry goes away on the next line.
                if (it->second.entered) exits.emplace_back(it->second.trigger, it->second.other);
                it = pairs.erase(it);
            }
        }
        for (; f < found.size(); ++f) enters.push_back(found[f].key);
        for (const PairKey& k : enters) {
            // Each key in enters came from found, so the search always hits.
            auto* fo =
                &*std::lower_bound(found.begin(), found.end(), k,
                                   [](const Found& x, const PairKey& key) { return x.key < key; });
            pairs[k] = PairState{Ref<Collider>(fo->trigger->collider),
                                 Ref<Collider>(fo->other->collider), false};
        }

        // Handlers run from here on and may remove colliders, so the proxy pointers in found are
        // not used any more; pairs are looked up again by key.
        for (auto& [a, b] : exits) TellPair(Moment::Exit, a, b);
        for (const PairKey& k : enters) {
            auto it = pairs.find(k);
            if (it == pairs.end() || it->second.entered) continue;
            it->second.entered = true;
            // A copy, since a handler that removes a collider erases the map entry through
            // DropPairs.
            const PairState s = it->second;
            TellPair(Moment::Enter, s.trigger, s.other);
        }
        for (const PairKey& k : stays) {
            auto it = pairs.find(k);
            if (it == pairs.end() || !it->second.entered) continue;
            const PairState s = it->second;
            TellPair(Moment::Stay, s.trigger, s.other);
        }
    }

    // Drops the pairs of a leaving collider; returns the others to tell.
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> DropPairs(const ColliderProxy& p) {
        // Each result is the other collider, then the leaving one. Pairs that never got their
        // Enter are dropped without a word.
        std::vector<std::pair<Ref<Collider>, Ref<Collider>>> out;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->first.first == p.order || it->first.second == p.order) {
                if (it->second.entered) {
                    const bool mineIsTrigger = it->second.trigger.get() == p.collider;
                    out.emplace_back(mineIsTrigger ? it->second.other : it->second.trigger,
                                     Ref<Collider>(p.collider));
                }
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
        return out;
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(this)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;

// Creates the module on first use, whereas Current never creates one and may return null.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    if (auto* w = engine.GetModule<PhysicsWorld>()) return *w;
    return engine.AddModule<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<PhysicsWorld>() : nullptr;
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->colliders.size();
}

// ---- Registration ------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    // A second Add without a Remove in between does nothing, nor does a collider without an
    // object.
    if (c.proxy_ || !c.sceneObject()) return;
    auto p = std::make_unique<ColliderProxy>();
    p->world = impl_.get();
    p->collider = &c;
    p->object = c.sceneObject();
    p->order = impl_->nextOrder++;
    p->index = impl_->colliders.size();
    p->own = std::make_unique<btCollisionObject>();
    p->own->setUserPointer(p.get());
    p->trigger = c.isTrigger;
    impl_->SetOwnFlags(*p);
    // The shape has to exist before Rebind, which may put the volume into the world or hand its
    // shape to a body.
    impl_->SyncVolume(*p);
    // Rebind recognises registered components by this pointer, so it is set first.
    c.proxy_ = p.get();
    impl_->colliders.push_back(std::move(p));
    impl_->Rebind(*c.sceneObject());
}

// Takes the collider out, lets the next collider of the object take over its body, and tells Exit
// to the objects it was overlapping. The leaving side itself is not told.
void PhysicsWorld::Remove(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    auto tell = impl_->DropPairs(*p);
    c.proxy_ = nullptr;
    impl_->TakeOutOfWorld(*p);
    BodyProxy* body = p->body;
    p->body = nullptr;
    if (body) {
        // Switches the body to its empty shape and clears its user pointer while the proxy is
        // still alive.
        body->volume = nullptr;
        impl_->ApplyBodySettings(*body, true);
    }
    // The proxy (and its shape) goes after the body let go of it.
    std::unique_ptr<ColliderProxy> owned = impl_->Erase(*p);
    if (SceneObject* o = owned->object) impl_->Rebind(*o);
    owned.reset();
    impl_->dirty = true;
    // The volume (or the object inside it) is told last, when our state is whole.
    for (auto& [other, leaving] : tell)
        if (!impl_->shuttingDown && other && leaving)
            Impl::Tell(Moment::Exit, *other.get(), *leaving.get());
}

// Like Remove, but sends no moments and does not touch the object: it runs from the collider's
// destructor.
void PhysicsWorld::Forget(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    impl_->DropPairs(*p);
    c.proxy_ = nullptr;
    impl_->TakeOutOfWorld(*p);
    if (BodyProxy* body = p->body) {
        body->volume = nullptr;
        impl_->ApplyBodySettings(*body, true);
    }
    p->object = nullptr;
    impl_->Erase(*p);
    impl_->dirty = true;
}

void PhysicsWorld::Add(Rigidbody& rb) {
    if (rb.proxy_ || !rb.sceneObject()) return;
    auto b = std::make_unique<BodyProxy>();
    b->world = impl_.get();
    b->rb = &rb;
    b->object = rb.sceneObject();
    b->index = impl_->bodies.size();
    b->empty = std::make_unique<btEmptyShape>();
    // Starting values only; ApplyBodySettings below replaces mass and inertia. There is no motion
    // state, as WriteBack reads the pose straight from the body.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-6f), nullptr, b->empty.get(),
                                                  btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    // Without this flag Bullet would give the body the world's gravity when it is added, instead
    // of the value chosen for each body by useGravity.
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    const btTransform t = VolumeTransform(*b->object, nullptr);
    b->body->setWorldTransform(t);
    rb.proxy_ = b.get();
    BodyProxy* raw = b.get();
    impl_->bodies.push_back(std::move(b));
    // Forced, so that the body joins the world now, with its empty shape; Rebind then looks for a
    // volume.
    impl_->ApplyBodySettings(*raw, true);
    impl_->Rebind(*raw->object);
    if (!raw->volume) impl_->SyncBody(*raw);
}

void PhysicsWorld::Remove(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    rb.proxy_ = nullptr;
    if (b->body->getBroadphaseHandle()) impl_->world.removeRigidBody(b->body.get());
    if (ColliderProxy* v = b->volume) {
        // The volume returns to standing alone. Its body pointer has to be null before PutInWorld,
        // which ignores held volumes.
        v->body = nullptr;
        v->transform = VolumeTransform(*v->object, v->collider);
        v->own->setWorldTransform(v->transform);
        impl_->PutInWorld(*v);
    }
    auto& list = impl_->bodies;
    const size_t i = b->index;
    std::unique_ptr<BodyProxy> owned = std::move(list[i]);
    if (i + 1 != list.size()) {
        list[i] = std::move(list.back());
        list[i]->index = i;
    }
    list.pop_back();
    impl_->dirty = true;
}

// ---- Engine module -------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(Engine&, float dt) {
    // Forced, because component fields may have changed without any transform moving.
    impl_->Sync(true);
    // With 0 substeps Bullet takes a single step of exactly dt, with no time carried over or
    // interpolated.
    impl_->world.stepSimulation(dt, 0, dt);
    ++steps_;
    for (auto& b : impl_->bodies) impl_->WriteBack(*b);
    impl_->syncedRevision = SceneObject::transformRevision();
    // Comes last, so that handlers see the objects where this step put them.
    impl_->UpdateTriggers();
}

void PhysicsWorld::OnObjectDestroyed(Engine&, Object& object) {
    // Normally gone at deactivation; this catches volumes freed without one.
    if (auto* c = dynamic_cast<Collider*>(&object))
        Remove(*c);
    else if (auto* rb = dynamic_cast<Rigidbody*>(&object))
        Remove(*rb);
}

void PhysicsWorld::OnShutdown(Engine&) {
    // Only silences the moments; the proxies go when their components leave or when Impl is
    // destroyed.
    impl_->shuttingDown = true;
}

// ---- Queries ---------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(true);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int32_t layerMask) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN fails too, along with a zero direction and a
    // maxDistance of zero or less.
    if (!(len > 0) || !(maxDistance > 0) || !std::isfinite(len)) return false;
    if (impl_->colliders.empty() && impl_->bodies.empty()) return false;
    impl_->Sync(false);
    const Vector3 dir = direction / len;

    // An endless ray is cut where the world ends, to keep the hit fraction precise.
    btVector3 lo, hi;
    impl_->broadphase.getBroadphaseAabb(lo, hi);
    float reach = 0;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick a corner: i = 5 takes hi.x, lo.y and hi.z.
        const Vector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(),
                             (i & 4) ? hi.z() : lo.z());
        reach = std::max(reach, glm::length(corner - origin));
    }
    // The farthest corner plus a margin of 1: with that corner 50 away, an infinite maxDistance
    // becomes a ray of 51.
    const float length = std::min(maxDistance, reach + 1.0f);

    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        uint32_t mask = 0;
        bool hitTriggers = true;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            auto* p = static_cast<const ColliderProxy*>(co->getUserPointer());
            // A body without a volume has a null user pointer and cannot be hit.
            if (!p || !p->collider->isActiveAndEnabled()) return false;
            // Bit n stands for layer n, so a mask of 8 hits only layer 3. Masking with 31 keeps
            // the shift within the 32 bits.
            if (!(mask & (1u << (uint32_t(p->object->layer()) & 31u)))) return false;
            return hitTriggers || !p->collider->isTrigger;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                 bool normalInWorldSpace) override {
            // A ray that starts inside a volume passes out of it without a hit.
            if (r.m_hitFraction <= 0) return m_closestHitFraction;
            return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
        }
    };
    const btVector3 from = Bt(origin), to = Bt(origin + dir * length);
    Closest cb(from, to);
    cb.m_flags |=
        btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact to 0.1 mm, not 2 mm
    cb.mask = uint32_t(layerMask);
    cb.hitTriggers = queriesHitTriggers;
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    auto* p = static_cast<const ColliderProxy*>(cb.m_collisionObject->getUserPointer());
    // The fraction refers to the shortened ray, so it is multiplied by length, not by maxDistance.
    hit.distance = float(cb.m_closestHitFraction) * length;
    hit.point = origin + dir * hit.distance;
    const Vector3 n = Gl(cb.m_hitNormalWorld);
    // A zero normal cannot be normalized; the hit then faces back along the ray.
    hit.normal = glm::length(n) > 0 ? glm::normalize(n) : -dir;
    hit.collider = p->collider;
    return true;
}

// ---- Static face -------------------------------------------------------------------------

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int32_t layerMask) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int32_t layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The value reported as long as there is no world.
    return w ? w->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::gravity(const Vector3& g) {
    // Creates the world if needed, so gravity can be set before the first collider or body exists.
    // Bodies pick it up at their next sync.
    if (Engine* e = Engine::Current()) PhysicsWorld::Of(*e).gravity(g);
}

// ---- Component sides ---------------------------------------------------------------------

Collider::~Collider() {
    // Only when freed without its deactivation (its object may be half gone).
    if (proxy_) proxy_->world->owner->Forget(*this);
}

void Collider::OnActivate() {
    if (Engine* e = Engine::Current()) PhysicsWorld::Of(*e).Add(*this);
}

void Collider::OnDeactivate() {
    if (proxy_) proxy_->world->owner->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return sceneObject() ? sceneObject()->GetComponent<Rigidbody>() : nullptr;
}

// Without a proxy this is a box of no size at the object's position. Otherwise it is the shape's
// bounds at the pose Bullet holds, so a later move shows only after a sync.
Bounds Collider::bounds() const {
    Bounds b;
    if (!proxy_) {
        if (sceneObject()) b.min = b.max = sceneObject()->position();
        return b;
    }
    btTransform t = proxy_->body ? proxy_->body->body->getWorldTransform() : proxy_->transform;
    btVector3 lo, hi;
    proxy_->shape->getAabb(t, lo, hi);
    b.min = Gl(lo);
    b.max = Gl(hi);
    return b;
}

Rigidbody::~Rigidbody() {
    // Does nothing if deactivation came first, since that cleared proxy_.
    if (proxy_) proxy_->world->owner->Remove(*this);
}

void Rigidbody::OnActivate() {
    if (Engine* e = Engine::Current()) PhysicsWorld::Of(*e).Add(*this);
}

void Rigidbody::OnDeactivate() {
    if (proxy_) proxy_->world->owner->Remove(*this);
}

// The force acts at the body's centre, so it causes no spin, and adds up with others until the
// next step uses it. Bullet does not move sleeping bodies, hence the wake-up here and in the
// setters below. Without a proxy the call is dropped.
void Rigidbody::AddForce(const Vector3& f) {
    if (!proxy_) return;
    proxy_->body->activate(true);
    proxy_->body->applyCentralForce(Bt(f));
}

void Rigidbody::AddTorque(const Vector3& t) {
    if (!proxy_) return;
    proxy_->body->activate(true);
    proxy_->body->applyTorque(Bt(t));
}

// Zero while the body is not registered; a velocity set during that time is not remembered.
Vector3 Rigidbody::velocity() const {
    return proxy_ ? Gl(proxy_->body->getLinearVelocity()) : Vector3(0);
}

void Rigidbody::velocity(const Vector3& v) {
    if (!proxy_) return;
    proxy_->body->activate(true);
    proxy_->body->setLinearVelocity(Bt(v));
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? Gl(proxy_->body->getAngularVelocity()) : Vector3(0);
}

void Rigidbody::angularVelocity(const Vector3& w) {
    if (!proxy_) return;
    proxy_->body->activate(true);
    proxy_->body->setAngularVelocity(Bt(w));
}

}  // namespace platform
