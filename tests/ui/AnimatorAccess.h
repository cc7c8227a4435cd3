// Test views of the animators: the same classes with their authored and
// run-time fields opened up, built dormant and placed as content would be.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Authoring.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/BrixUIFillAnimation.h"
#include "ui/BrixUITextCountingAnimation.h"
#include "ui/BrixUITransformAnimation.h"

namespace uitest {

// Each struct that expands this must derive from BrixUIAnimator, because the using-declarations
// republish that base's fields as public. OnCreate subscribes both counters before it calls the
// base version, so an event raised while the base is being created is counted too. A test reads
// finished and started as totals since creation; nothing here sets them back to zero.
#define UITEST_OPEN_ANIMATOR_FIELDS                                    \
    using BrixUIAnimator::speed;                                       \
    using BrixUIAnimator::wrapMode;                                    \
    using BrixUIAnimator::playOnActivation;                            \
    using BrixUIAnimator::timeToStart;                                 \
    using BrixUIAnimator::useUnscaledTimeScale;                        \
    using BrixUIAnimator::autoReverse;                                 \
    using BrixUIAnimator::reverse;                                     \
    using BrixUIAnimator::applyRootMotion;                             \
    using BrixUIAnimator::onAnimationStart;                            \
    using BrixUIAnimator::onAnimationFinished;                         \
    using BrixUIAnimator::onAnimationPaused;                           \
    using BrixUIAnimator::onAnimationResumed;                          \
    using BrixUIAnimator::originalSpeed;                               \
    using BrixUIAnimator::animationTime;                               \
    int finished = 0;                                                  \
    int started = 0;                                                   \
    void OnCreate() override {                                         \
        onAnimationFinished.AddListener(this, [this] { ++finished; }); \
        onAnimationStart.AddListener(this, [this] { ++started; });     \
        BrixUIAnimator::OnCreate();                                    \
    }

struct Move : ZAROZURIV::UI::BrixUITransformAnimation {
    UITEST_OPEN_ANIMATOR_FIELDS
    using BrixUITransformAnimation::moveSpeed;
    using BrixUITransformAnimation::moveTime;
    using BrixUITransformAnimation::rotateSpeed;
    using BrixUITransformAnimation::scaleSpeed;
    using BrixUITransformAnimation::targetPositionOffset;
    using BrixUITransformAnimation::targetRotationOffset;
    using BrixUITransformAnimation::targetScaleOffset;
};

struct Fill : ZAROZURIV::UI::BrixUIFillAnimation {
    UITEST_OPEN_ANIMATOR_FIELDS
    using BrixUIFillAnimation::fillSpeed;
    using BrixUIFillAnimation::fillType;
    using BrixUIFillAnimation::targetFill;
    using BrixUIFillAnimation::targetfilloffSet;
};

struct Count : ZAROZURIV::UI::BrixUITextCountingAnimation {
    UITEST_OPEN_ANIMATOR_FIELDS
};

#undef UITEST_OPEN_ANIMATOR_FIELDS

// A UI element with a rectangle at `at`, the extra widgets `addWidgets`
// attaches, and an animator of kind A configured by `setup`, placed live.
template <typename A>
A* MakeAnimated(platform::Engine& engine, platform::Vector2 at,
                const std::function<void(A&)>& setup,
                const std::function<void(platform::SceneObject&)>& addWidgets = {}) {
    // The element is assembled while this pointer still owns it and no engine knows of it, so no
    // frame can run on a half-configured animator.
    auto dormant = std::make_unique<platform::SceneObject>("Element");
    dormant->AddComponent<platform::ui::RectTransform>()->anchoredPosition(at);
    // Widgets go on before the animator, so they already exist when the animator is added, set up
    // and placed.
    if (addWidgets) addWidgets(*dormant);
    A* animator = dormant->AddComponent<A>();
    // Authored values have to be written before Place. A setup that clears playOnActivation, for
    // example, would come too late once the element is live.
    setup(*animator);
    // Ownership passes to the engine here. The returned animator is a plain pointer that the
    // caller must not delete or use after the engine is gone.
    engine.Place(std::move(dormant));
    return animator;
}

// The component's object must carry a RectTransform, since the lookup result is dereferenced
// without a check.
inline platform::Vector2 Anchored(const platform::Component& c) {
    return c.GetComponent<platform::ui::RectTransform>()->anchoredPosition();
}

}  // namespace uitest
