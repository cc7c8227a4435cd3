/*
 * Moves a play head through authored transform keys and writes the blended pose to each track's
 * object. Play, the time setter and Update hand over to Evaluate, which works from time_ and the
 * tracks alone, so a frame can be shown without playing. Update advances the head and applies the
 * wrap mode before it evaluates, so a loop shows its wrapped time. Pause and Stop leave the
 * objects as they are.
 */
#include "platform/animation/TimelinePlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace platform {

float TimelinePlayer::duration() const {
    float d = 0;
    // Keys are in time order, so the last one ends its track; with no keys the result is 0.
    for (auto& t : tracks)
        if (!t.keys.empty()) d = std::max(d, t.keys.back().time);
    return d;
}

void TimelinePlayer::Play() {
    if (playing_) return;
    // A head at the end would finish again at once, so it goes back to 0; under Hold it stays on
    // the last frame.
    if (time_ >= duration() && wrapMode != TimelineWrapMode::Hold) time_ = 0;
    playing_ = true;
    Evaluate();
}

void TimelinePlayer::Pause() {
    playing_ = false;
}

void TimelinePlayer::Stop() {
    playing_ = false;
    time_ = 0;
}

void TimelinePlayer::time(double t) {
    time_ = std::clamp(t, 0.0, double(duration()));
    Evaluate();
}

void TimelinePlayer::Evaluate() {
    const float t = float(time_);
    for (auto& track : tracks) {
        if (track.keys.empty()) continue;
        SceneObject* o = track.target ? track.target.get() : sceneObject();
        if (!o) continue;
        // The pair of keys around t (clamped at both ends).
        const auto& keys = track.keys;
        // Ends on the last key at or before t; of two keys at the same time the later wins, which
        // gives a hard cut.
        size_t i = 0;
        while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
        const TransformKey& a = keys[i];
        const TransformKey& b = keys[std::min(i + 1, keys.size() - 1)];
        // Past the last key a and b are the same, span is 0 and u stays 0. With keys at 1 and 3, t
        // = 1.5 gives u = 0.25.
        const float span = b.time - a.time;
        const float u = span > 0 ? std::clamp((t - a.time) / span, 0.0f, 1.0f) : 0.0f;
        if (track.animatePosition) o->localPosition(glm::mix(a.position, b.position, u));
        // slerp takes the shorter way round, so a turn beyond 180 degrees needs keys in between.
        if (track.animateRotation)
            o->localRotation(
                glm::slerp(EulerDegrees(a.eulerAngles), EulerDegrees(b.eulerAngles), u));
        if (track.animateScale) o->localScale(glm::mix(a.scale, b.scale, u));
    }
}

void TimelinePlayer::OnCreate() {
    if (playOnAwake) Play();
}

void TimelinePlayer::Update() {
    if (!playing_) return;
    const double dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (dt <= 0) return;
    const double end = duration();
    time_ += dt;
    if (time_ >= end) {
        switch (wrapMode) {
            case TimelineWrapMode::Hold:
                time_ = end;
                break;
            case TimelineWrapMode::Loop:
                // Keeps the overshoot so that the loop loses no time: with an end of 2, 2.1
                // becomes 0.1. An end of 0 would make fmod return NaN.
                time_ = end > 0 ? std::fmod(time_, end) : 0;
                break;
            case TimelineWrapMode::None:
                time_ = end;
                // The last frame has to be written here, as the return skips the Evaluate below.
                Evaluate();
                playing_ = false;
                return;
        }
    }
    Evaluate();
}

void RegisterTimelinePlayer(platform::TypeRegistry& registry) {
    RegisterEnum<TimelineWrapMode>(registry, "Animation::TimelineWrapMode",
                                   {{"Hold", TimelineWrapMode::Hold},
                                    {"Loop", TimelineWrapMode::Loop},
                                    {"None", TimelineWrapMode::None}});
    RegisterRecord<TransformKey>(registry, "Animation::TransformKey")
        .Field("time", &TransformKey::time)
        .Field("position", &TransformKey::position)
        .Field("eulerAngles", &TransformKey::eulerAngles)
        .Field("scale", &TransformKey::scale)
        .Done();
    RegisterRecord<TimelineTrack>(registry, "Animation::TimelineTrack")
        .Field("target", &TimelineTrack::target)
        .Field("animatePosition", &TimelineTrack::animatePosition)
        .Field("animateRotation", &TimelineTrack::animateRotation)
        .Field("animateScale", &TimelineTrack::animateScale)
        .Field("keys", &TimelineTrack::keys)
        .Done();
    RegisterType<TimelinePlayer>(registry, "Animation::TimelinePlayer")
        .Base<Component>()
        .Field("tracks", &TimelinePlayer::tracks)
        .Field("playOnAwake", &TimelinePlayer::playOnAwake)
        .Field("wrapMode", &TimelinePlayer::wrapMode)
        .Field("useUnscaledTime", &TimelinePlayer::useUnscaledTime)
        .Property("playing", &TimelinePlayer::playing)
        .Operation("Play", &TimelinePlayer::Play)
        .Operation("Pause", &TimelinePlayer::Pause)
        .Operation("Stop", &TimelinePlayer::Stop)
        .Done();
}

}  // namespace platform
