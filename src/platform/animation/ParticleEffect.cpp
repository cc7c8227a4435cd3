/*
 * Emits, moves and retires billboard particles, one step per scaled frame. Update first ages and
 * moves the particles in flight and drops the expired ones, then, while playing, turns the elapsed
 * time into a fractional debt of particles and calls Emit for each whole one. Play resets that
 * debt and the clock but keeps particles already flying. The random engine is seeded in OnCreate,
 * which must run before the first Emit for runs to repeat from the seed.
 */
#include "platform/animation/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/time/Time.h"

namespace platform {

void ParticleEffect::OnCreate() {
    random_.seed(uint32_t(seed));
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    if (playing_) return;
    playing_ = true;
    playTime_ = 0;
    emitted_ = 0;
}

void ParticleEffect::Stop() {
    playing_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

Vector3 ParticleEffect::position() const {
    return sceneObject() ? sceneObject()->position() : Vector3(0);
}

void ParticleEffect::position(const Vector3& p) {
    if (sceneObject()) sceneObject()->position(p);
}

void ParticleEffect::Emit() {
    // A particle refused here is still paid for in Update, so a full effect drops it instead of
    // bursting later.
    if (int32_t(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A uniform direction inside the cone about +z, then into world space.
    const float cosMax = std::cos(glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)));
    // Equal steps in z cover equal areas of a sphere, so drawing z evenly between cosMax and 1
    // keeps directions from crowding the axis; a spread of 90 gives cosMax 0 and a half sphere.
    const float z = 1.0f - unit(random_) * (1.0f - cosMax);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const float phi = unit(random_) * 6.2831853f;
    const Vector3 local(r * std::cos(phi), r * std::sin(phi), z);
    Particle p;
    p.position = position();
    p.velocity =
        (sceneObject() ? sceneObject()->rotation() : IdentityRotation()) * local * startSpeed;
    p.lifetime = std::max(lifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleEffect::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    const Vector3 fall(0, -9.81f * gravityModifier, 0);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += fall * dt;
        p.position += p.velocity * dt;
    }
    // remove_if keeps the order of the survivors, so the list stays oldest first.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    const double before = playTime_;
    playTime_ += dt;
    double until = playTime_;
    if (!looping && playTime_ >= double(duration)) {
        // Only the time up to duration counts: with duration 1, a frame from 0.9 to 1.2 owes for
        // 0.1 s, two particles at 20 a second. The max keeps the time from going negative if
        // duration was shortened meanwhile.
        until = std::max(before, double(duration));
        playing_ = false;
    }
    emitted_ += float(double(std::max(0.0f, emissionRate)) * (until - before));
    // A hair of slack, so that 0.1 s at 10 a second is one particle, not 0.99.
    while (emitted_ >= 1.0f - 1e-4f) {
        emitted_ -= 1.0f;
        Emit();
    }
}

void RegisterParticleEffect(platform::TypeRegistry& registry) {
    RegisterType<ParticleEffect>(registry, "Animation::ParticleEffect")
        .Base<Component>()
        .Field("emissionRate", &ParticleEffect::emissionRate)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("startColor", &ParticleEffect::startColor)
        .Field("gravityModifier", &ParticleEffect::gravityModifier)
        .Field("spreadAngle", &ParticleEffect::spreadAngle)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("looping", &ParticleEffect::looping)
        .Field("duration", &ParticleEffect::duration)
        .Field("seed", &ParticleEffect::seed)
        .Property("isPlaying", &ParticleEffect::isPlaying)
        .Operation("Play", &ParticleEffect::Play)
        .Operation("Stop", &ParticleEffect::Stop)
        .Operation("Clear", &ParticleEffect::Clear)
        .Done();
}

}  // namespace platform
