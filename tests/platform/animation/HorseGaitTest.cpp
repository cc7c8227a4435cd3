// The horse model's life: legs in the order of each gait at the pace the
// horse travels, a head that nods, legs folded over a fence, and a standing
// horse that is never frozen. Everything is read off the joints' transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/animation/Controllers.h"
#include "platform/animation/HorseGait.h"
#include "platform/animation/RiderPose.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 100;

// The turn (degrees) of a joint about the model's lateral axis z.
float Turn(const SceneObject* o) {
    const Quaternion q = o->localRotation();
    return glm::degrees(2 * std::atan2(q.z, q.w));
}

class HorseGaitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        horse = engine.CreateObject("Horse");
        SceneObject* model = engine.CreateObject("Model", horse);
        gait = horse->AddComponent<HorseGait>();
        gait->model = model;
        const char* names[] = {"FL", "FR", "BL", "BR"};
        Ref<SceneObject>* hips[] = {&gait->frontLeft, &gait->frontRight, &gait->backLeft,
                                    &gait->backRight};
        Ref<SceneObject>* knees[] = {&gait->frontLeftKnee, &gait->frontRightKnee,
                                     &gait->backLeftKnee, &gait->backRightKnee};
        for (int i = 0; i < 4; ++i) {
            legs[i] = engine.CreateObject(names[i], model);
            this->knees[i] = engine.CreateObject(std::string(names[i]) + "Knee", legs[i]);
            *hips[i] = legs[i];
            *knees[i] = this->knees[i];
        }
        neck = engine.CreateObject("Neck", model);
        tail = engine.CreateObject("Tail", model);
        body = engine.CreateObject("Body", model);
        gait->neck = neck;
        gait->tail = tail;
        gait->body = body;
    }

    // Moves the horse along x at `speed` for `seconds`, calling `each` after every frame.
    template <typename F>
    void Travel(float speed, float seconds, F each) {
        for (int i = 0; i < int(std::lround(seconds / kDt)); ++i) {
            horse->position(horse->position() + Vector3(speed * kDt, 0, 0));
            engine.Step(kDt);
            each(float(i) * kDt);
        }
    }

    // The times each leg's hoof lands: the leg is furthest forward and starts back.
    std::vector<std::vector<float>> Footfalls(float speed, float seconds) {
        Travel(speed, 1.5f, [](float) {});  // settle into the gait
        std::vector<std::vector<float>> landed(4);
        float before[4], last[4];
        for (int i = 0; i < 4; ++i) before[i] = last[i] = Turn(legs[i]);
        Travel(speed, seconds, [&](float t) {
            for (int i = 0; i < 4; ++i) {
                const float now = Turn(legs[i]);
                if (last[i] > before[i] && last[i] > now && last[i] > 5) landed[i].push_back(t);
                before[i] = last[i];
                last[i] = now;
            }
        });
        return landed;
    }

    Engine engine;
    SceneObject* horse = nullptr;
    HorseGait* gait = nullptr;
    SceneObject *legs[4] = {}, *knees[4] = {};
    SceneObject *neck = nullptr, *tail = nullptr, *body = nullptr;
};

// Each gait's footfalls, as the share of a stride after the left hind lands.
TEST_F(HorseGaitTest, LegsLandInTheOrderOfEachGait) {
    struct Case {
        const char* name;
        float speed;
        HorseGaitKind gait;
        float fl, fr, br;  // phase after the left hind (BL)
    };
    const Case cases[] = {
        {"walk: left hind, left fore, right hind, right fore", 1.4f, HorseGaitKind::Walk, 0.25f,
         0.75f, 0.5f},
        {"trot: diagonal pairs", 3.0f, HorseGaitKind::Trot, 0.5f, 0.0f, 0.5f},
        {"canter, right lead: LH; RH with LF; RF", 5.5f, HorseGaitKind::Canter, 0.3f, 0.55f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto landed = Footfalls(c.speed, 4.0f);
        EXPECT_EQ(gait->gait(), c.gait);
        ASSERT_GE(landed[2].size(), 2u);
        const float t0 = landed[2][0], period = landed[2][1] - landed[2][0];
        const float want[4] = {c.fl, c.fr, 0, c.br};
        for (int leg = 0; leg < 4; ++leg) {
            ASSERT_FALSE(landed[leg].empty()) << leg;
            float first = landed[leg][0];
            for (float t : landed[leg])
                if (t >= t0) {
                    first = t;
                    break;
                }
            const float phase = std::fmod((first - t0) / period + 1.0f, 1.0f);
            const float off = std::abs(phase - want[leg]);
            EXPECT_LT(std::min(off, 1 - off), 0.05f) << "leg " << leg << " lands at " << phase;
        }
        horse->position(horse->position());  // carry on from here in the next gait
    }
}

// One stride per stride length: twice the pace, twice the footfalls.
TEST_F(HorseGaitTest, StridesFollowThePaceTravelled) {
    for (float speed : {0.8f, 1.6f}) {
        SCOPED_TRACE(speed);
        auto landed = Footfalls(speed, 6.0f);
        ASSERT_GE(landed[0].size(), 3u);
        const float period = (landed[0].back() - landed[0].front()) / float(landed[0].size() - 1);
        EXPECT_NEAR(period * speed, gait->walkStride, 0.05f);
    }
}

TEST_F(HorseGaitTest, TheHeadNodsWithTheWalk) {
    float low = 1e9f, high = -1e9f;
    Travel(1.4f, 1.5f, [](float) {});
    Travel(1.4f, 2.0f, [&](float) {
        low = std::min(low, Turn(neck));
        high = std::max(high, Turn(neck));
    });
    EXPECT_GT(high - low, 6.0f);
}

// Standing still the legs rest, but the horse breathes, swishes its tail,
// now and then grazes, and lowers its head while its controller says Eat.
TEST_F(HorseGaitTest, AStandingHorseIsNeverFrozen) {
    std::map<std::string, std::pair<float, float>> range;
    auto track = [&](const std::string& name, float v) {
        auto [it, fresh] = range.try_emplace(name, v, v);
        it->second.first = std::min(it->second.first, v);
        it->second.second = std::max(it->second.second, v);
    };
    float legMost = 0;
    Travel(0, 40.0f, [&](float) {
        track("tail",
              glm::degrees(2 * std::atan2(tail->localRotation().x, tail->localRotation().w)));
        track("breath", body->localScale().y);
        track("neck", Turn(neck));
        for (SceneObject* l : {legs[0], legs[1]}) legMost = std::max(legMost, std::abs(Turn(l)));
    });
    EXPECT_EQ(gait->gait(), HorseGaitKind::Stand);
    EXPECT_LT(legMost, 1.0f) << "the forelegs stand";
    EXPECT_GT(range["tail"].second - range["tail"].first, 5.0f);
    EXPECT_GT(range["breath"].second - range["breath"].first, 0.01f);
    EXPECT_LT(range["neck"].first, -40.0f) << "it grazed at least once in 40 s";

    auto* anim = horse->AddComponent<AnimationController>();
    anim->states = {{0, "Idle", AnimationMotion::None}, {1, "Eat", AnimationMotion::None}};
    anim->SetInteger("state", 1);
    Travel(0, 3.0f, [](float) {});
    EXPECT_LT(Turn(neck), -45.0f);
}

// A piece of tack authored beside the model (not a child of the neck) stays
// where it sits on the head however the head moves.
TEST_F(HorseGaitTest, TackFollowsTheJointItSitsOn) {
    neck->localPosition(Vector3(0.6f, 1.4f, 0));
    SceneObject* tack = engine.CreateObject("Tack", gait->model.get());
    SceneObject* noseband = engine.CreateObject("Noseband", tack);
    noseband->localPosition(Vector3(1.5f, 1.8f, 0));  // at the muzzle, at rest
    noseband->AddComponent<FollowJoint>()->joint = "Model/Neck";
    const Vector3 offset = glm::inverse(neck->localToWorldMatrix()) *
                           Vector4(noseband->position(), 1.0f);  // from the neck, at rest

    auto* anim = horse->AddComponent<AnimationController>();
    anim->states = {{0, "Idle", AnimationMotion::None}, {1, "Eat", AnimationMotion::None}};
    anim->SetInteger("state", 1);
    Travel(0, 3.0f, [](float) {});
    ASSERT_LT(Turn(neck), -45.0f) << "the head is down in the grass";
    const Vector3 want = neck->localToWorldMatrix() * Vector4(offset, 1.0f);
    EXPECT_LT(glm::distance(noseband->position(), want), 1e-3f);
    EXPECT_LT(noseband->position().y, 1.2f) << "it went down with the head";
}

// The mane swings after the stride and the nodding head, on its own joint,
// and comes back to rest when the horse stands.
TEST_F(HorseGaitTest, TheManeSwingsWithTheMotionAndSettles) {
    SceneObject* mane = engine.CreateObject("Mane", neck);
    gait->mane = mane;
    float widest = 0;
    Travel(3.0f, 3.0f, [&](float) {
        widest = std::max(widest, std::abs(gait->ManeSwing()));
        EXPECT_NEAR(Turn(mane), gait->ManeSwing(), 0.01f);
    });
    EXPECT_GT(widest, 3.0f) << "the trot throws the mane";
    Travel(0, 12.0f, [](float) {});
    EXPECT_LT(std::abs(gait->ManeSwing()), 1.5f) << "standing, it hangs still";
}

// A rider on the horse: hips, spine, head and thighs posed from its gait.
struct Rider {
    RiderPose* pose;
    SceneObject *hips, *spine, *head, *thigh;
};
Rider Mount(Engine& engine, HorseGait* gait) {
    SceneObject* root = engine.CreateObject("Jockey");
    Rider r{root->AddComponent<RiderPose>(), nullptr, nullptr, nullptr, nullptr};
    r.hips = engine.CreateObject("Hips", root);
    r.spine = engine.CreateObject("Spine", r.hips);
    r.head = engine.CreateObject("Head", r.spine);
    r.thigh = engine.CreateObject("ThighLeft", r.hips);
    engine.CreateObject("Knee", r.thigh)->localPosition(Vector3(0.3f, -0.2f, 0));
    r.pose->horse = gait;
    r.pose->hips = r.hips;
    r.pose->spine = r.spine;
    r.pose->head = r.head;
    r.pose->thighLeft = r.thigh;
    return r;
}

// Rising trot: out of the saddle once a stride and down again; seated in the canter.
TEST_F(HorseGaitTest, TheRiderRisesInTheTrotAndSitsTheCanter) {
    Rider r = Mount(engine, gait);
    Travel(3.0f, 1.5f, [](float) {});
    float low = 1, high = 0;
    int rises = 0;
    bool up = false;
    const float startPhase = gait->stridePhase();
    float strides = 0, lastPhase = startPhase;
    Travel(3.0f, 3.0f, [&](float) {
        ASSERT_EQ(gait->gait(), HorseGaitKind::Trot);
        const float lift = r.hips->localPosition().y;
        low = std::min(low, lift);
        high = std::max(high, lift);
        if (!up && lift > 0.8f * r.pose->riseHeight) up = true, ++rises;
        if (up && lift < 0.2f * r.pose->riseHeight) up = false;
        if (gait->stridePhase() < lastPhase) strides += 1;
        lastPhase = gait->stridePhase();
    });
    EXPECT_GT(high, 0.9f * r.pose->riseHeight);
    EXPECT_LT(low, 0.1f * r.pose->riseHeight);
    EXPECT_NEAR(float(rises), strides, 1.0f) << "one rise a stride";
    Travel(5.0f, 2.0f, [](float) {});
    ASSERT_EQ(gait->gait(), HorseGaitKind::Canter);
    float canterHigh = 0;
    Travel(5.0f, 2.0f, [&](float) { canterHigh = std::max(canterHigh, r.hips->localPosition().y); });
    EXPECT_LT(canterHigh, 0.02f) << "the canter is sat";
}

// A wider barrel than the rider's rest pose straddles opens the thighs so
// the legs stay outside the horse: the left knee goes out to the left (-z).
TEST_F(HorseGaitTest, TheRidersLegsOpenToTheHorsesGirth) {
    Rider r = Mount(engine, gait);
    const Vector3 rest = r.thigh->localToWorldMatrix() * Vector4(0.3f, -0.2f, 0, 1);
    body->localScale(Vector3(r.pose->fitBarrelScale * 1.4f));
    Travel(0, 0.1f, [](float) {});
    EXPECT_GT(r.pose->spread(), 5.0f);
    const Vector3 knee = r.thigh->localToWorldMatrix() * Vector4(0.3f, -0.2f, 0, 1);
    EXPECT_LT(knee.z - rest.z, -0.03f) << "the knee comes out to the side";
}

// Over a fence of a show course the legs fold; on the far side the stride goes on.
TEST_F(HorseGaitTest, LegsFoldOverAFenceOfTheCourse) {
    auto* rider = engine.CreateObject("Course")->AddComponent<CourseRider>();
    rider->horse = horse;
    for (float x : {0.0f, 40.0f}) {
        SceneObject* p = engine.CreateObject("Point");
        p->position(Vector3(x, 0, 0));
        rider->path.emplace_back(p);
    }
    SceneObject* fence = engine.CreateObject("Fence");
    fence->position(Vector3(20, 0, 0));
    rider->fences.emplace_back(fence);
    rider->speed = 6;
    float foldedAtTop = 0, forelegAtTop = 0, highest = 0, riderFoldAtTop = 0, leanAtTop = 0;
    Rider jockey = Mount(engine, gait);
    for (int i = 0; i < 600 && (rider->riding() || i == 0); ++i) {
        engine.Step(kDt);
        if (horse->position().y > highest) {
            highest = horse->position().y;
            foldedAtTop = Turn(knees[0]);
            forelegAtTop = Turn(legs[0]);
            riderFoldAtTop = jockey.pose->fold();
            leanAtTop = jockey.pose->lean();
        }
        if (std::abs(horse->position().x - 10) < 0.05f) {
            EXPECT_EQ(gait->gait(), HorseGaitKind::Canter);
            EXPECT_GT(Turn(knees[0]), -70.0f) << "not folded before the fence";
        }
    }
    EXPECT_NEAR(highest, rider->jumpHeight, 0.02f);
    EXPECT_GT(riderFoldAtTop, 0.8f) << "the rider folds over the fence";
    EXPECT_GT(leanAtTop, 0.8f * jockey.pose->foldAngle);
    EXPECT_LT(jockey.pose->fold(), 0.2f) << "and sits up again after it";
    EXPECT_LT(foldedAtTop, -100.0f) << "the forelegs fold at the knee";
    EXPECT_GT(forelegAtTop, 45.0f) << "and reach forward";
    EXPECT_EQ(gait->jumpLift(), 0.0f);
}

// The footfall events follow the legs: each leg lands once a stride, and the
// beats a stride (feet landing within a frame of each other sound as one) are
// the gait's four, two and three.
TEST_F(HorseGaitTest, FootfallEventsBeatWithTheLegs) {
    struct Case {
        const char* name;
        float speed;
        size_t beats;
    };
    const Case cases[] = {{"walk", 1.4f, 4}, {"trot", 3.0f, 2}, {"canter", 5.5f, 3}};
    std::vector<std::pair<float, int32_t>> events;
    float now = 0;
    gait->onFootfall.AddListener(this, [&](int32_t leg) { events.emplace_back(now, leg); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Travel(c.speed, 1.5f, [](float) {});
        events.clear();
        const float stride = c.beats == 4   ? gait->walkStride
                             : c.beats == 2 ? gait->trotStride
                                            : gait->canterStride;
        const float strides = 4;
        Travel(c.speed, strides * stride / c.speed, [&](float t) { now = t + kDt; });
        // Every leg lands once a stride.
        std::map<int32_t, int> perLeg;
        for (auto& e : events) ++perLeg[e.second];
        for (int leg = 0; leg < 4; ++leg) EXPECT_NEAR(perLeg[leg], strides, 1) << leg;
        size_t beats = 0;
        for (size_t i = 0; i < events.size(); ++i)
            if (i == 0 || events[i].first - events[i - 1].first > 1.5f * kDt) ++beats;
        EXPECT_NEAR(float(beats) / strides, float(c.beats), 0.3f);
    }
    // Standing: no hoof lands.
    Travel(0, 1.5f, [](float) {});
    events.clear();
    Travel(0, 2, [](float) {});
    EXPECT_TRUE(events.empty());
    gait->onFootfall.RemoveListener(this);
}

TEST_F(HorseGaitTest, AJumpRaisesTakeOffThenLandingAndNoFootfallsInTheAir) {
    int takeOffs = 0, landings = 0, inAir = 0;
    gait->onTakeOff.AddListener(this, [&] { ++takeOffs; });
    gait->onLanding.AddListener(this, [&] { ++landings; });
    gait->onFootfall.AddListener(this, [&](int32_t) { inAir += gait->jumpLift() > 0; });
    Travel(5.5f, 1.5f, [](float) {});
    for (int i = 0; i < 60; ++i) {
        gait->Jump(std::sin(3.14159265f * float(i) / 60));
        horse->position(horse->position() + Vector3(5.5f * kDt, 0, 0));
        engine.Step(kDt);
    }
    Travel(5.5f, 0.5f, [](float) {});
    EXPECT_EQ(takeOffs, 1);
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(inAir, 0);
}

}  // namespace
