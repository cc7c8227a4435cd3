/*
 * Turns a named errand into a target and a FollowTarget order, then watches the horse's state to
 * learn how the walk ended. Run keeps the errand's index in pending_; Update waits until the horse
 * is out of FollowTarget, clears the index, and calls Arrive if the horse went Idle from there.
 * Errands without a spot go from Run straight to Arrive. The link to HorseAI is its currentState
 * and lastState, not its arrival event.
 */
#include "care/HorseErrands.h"

#include <cmath>

#include "horse/GameUtils.h"
#include "platform/core/TypeRegistry.h"

namespace Game {

// The pointer leads into errands, so it holds only until that vector is resized. An index of -1 or
// past the end gives null.
const HorseErrand* HorseErrands::pending() const {
    return pending_ >= 0 && size_t(pending_) < errands.size() ? &errands[size_t(pending_)] : nullptr;
}

void HorseErrands::Say(const std::string& text) {
    if (platform::SceneObject* c = card.get(); c && c->activeSelf()) c->SetActive(false);
    if (platform::ui::Text* m = message.get()) m->text(text);
}

void HorseErrands::Run(const std::string& name) {
    HorseAI* ai = horse.get();
    if (!ai) return;
    for (size_t i = 0; i < errands.size(); ++i) {
        const HorseErrand& errand = errands[i];
        // The first entry with the name wins; a later duplicate is not reached.
        if (errand.name != name) continue;
        if (!errand.spot) {
            // Forgets a walk still under way, so that its arrival is not carried out after this
            // errand.
            pending_ = -1;
            Arrive(errand);
            return;
        }
        pending_ = int32_t(i);
        Say(errand.goingText);
        // The horse follows its target object: the spot itself, or a marker put there.
        if (platform::SceneObject* m = errand.marker.get()) {
            m->position(errand.spot->position());
            ai->target = m;
        } else {
            ai->target = errand.spot;
        }
        ai->ChangeState(AIState::FollowTarget);
        return;
    }
}

void HorseErrands::Update() {
    const HorseErrand* errand = pending();
    HorseAI* ai = horse.get();
    if (!errand || !ai || ai->currentState == AIState::FollowTarget) return;
    // Cleared before Arrive so the errand happens once; the errand pointer still leads to its
    // entry.
    pending_ = -1;
    // Arrival switches FollowTarget to Idle; any other state is another order.
    if (ai->currentState == AIState::Idle && ai->lastState == AIState::FollowTarget) Arrive(*errand);
}

void HorseErrands::Arrive(const HorseErrand& errand) {
    HorseAI* ai = horse.get();
    if (!ai) return;
    if (platform::SceneObject* at = errand.faces.get()) {
        const platform::Vector3 to = at->position() - ai->sceneObject()->position();
        // A horse practically on the point has no direction to turn to and keeps its heading.
        // Otherwise the yaw is measured from +z: an offset of (2, 0, 0) gives about 1.57 radians,
        // a quarter turn. Height plays no part.
        if (std::abs(to.x) + std::abs(to.z) > 1e-3f)
            ai->sceneObject()->rotation(platform::Quaternion(
                platform::Vector3(0, std::atan2(to.x, to.z), 0)));
    }
    // An errand that ends standing leaves the arrival as it is (lastState: FollowTarget).
    if (ai->currentState != errand.state) ai->ChangeState(errand.state);
    Say(errand.doneText);
    // Has to follow Say, which hides the card.
    if (errand.showCard)
        if (platform::SceneObject* c = card.get()) c->SetActive(true);
    for (const StatGrant& g : errand.grants) GameUtils::Grant(g.stat, g.amount);
    if (platform::SoundEffect* v = voice.get(); v && errand.voiceClip >= 0) v->PlayClip(errand.voiceClip);
}

void RegisterHorseErrands(platform::TypeRegistry& registry) {
    platform::RegisterRecord<HorseErrand>(registry, "Game::HorseErrand")
        .Field("name", &HorseErrand::name)
        .Field("spot", &HorseErrand::spot)
        .Field("marker", &HorseErrand::marker)
        .Field("faces", &HorseErrand::faces)
        .Field("state", &HorseErrand::state)
        .Field("goingText", &HorseErrand::goingText)
        .Field("doneText", &HorseErrand::doneText)
        .Field("showCard", &HorseErrand::showCard)
        .Field("grants", &HorseErrand::grants)
        .Field("voiceClip", &HorseErrand::voiceClip)
        .Done();
    platform::RegisterType<HorseErrands>(registry, "Game::HorseErrands")
        .Base<platform::Component>()
        .Field("horse", &HorseErrands::horse)
        .Field("errands", &HorseErrands::errands)
        .Field("message", &HorseErrands::message)
        .Field("card", &HorseErrands::card)
        .Field("voice", &HorseErrands::voice)
        .Operation("Run", &HorseErrands::Run)
        .Operation("Say", &HorseErrands::Say)
        .Done();
}

}  // namespace Game
