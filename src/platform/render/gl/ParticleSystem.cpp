/*
 * Moves the live particles, drops the expired ones and emits new ones at a steady rate, carrying
 * fractions of a particle from frame to frame. Update ages the existing particles before it emits,
 * so those it adds stay at the emitter with age 0 until the next Update. Timed emission and direct
 * Emit calls both go through Spawn, which enforces the particle limit. Play and Stop only switch
 * the timed emission.
 */
#include "platform/render/gl/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace platform {

void RegisterParticleSystem(platform::TypeRegistry& registry) {
    RegisterType<ParticleSystem>(registry, "platform::ParticleSystem")
        .Base<Component>()
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnActivate", &ParticleSystem::playOnActivate)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("texture", &ParticleSystem::texture)
        .ContentFile("")
        .Field("seed", &ParticleSystem::seed)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Clear", &ParticleSystem::Clear)
        .Operation("Emit", &ParticleSystem::Emit)
        .Done();
}

void ParticleSystem::OnActivate() {
    if (playOnActivate) Play();
}

// Calling this while already playing restarts the duration and keeps the live particles.
void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0;
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitDebt_ = 0;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int32_t count) {
    for (int32_t i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // Particles over the limit are dropped, not postponed, since Update has already taken them off
    // the debt.
    if (int32_t(particles_.size()) >= std::max(0, maxParticles)) return;
    // Seeding waits for the first spawn so that a seed set after construction counts. Later
    // changes to the seed have no effect, and neither Play nor Clear restarts the sequence.
    if (!seeded_) {
        random_.seed(uint32_t(seed));
        seeded_ = true;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A direction inside the cone around +z, then into the object's frame.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // A uniform z between cosMax and 1 spreads directions evenly over the cone's solid angle. With
    // a cone of 60 degrees cosMax is 0.5, so a draw of 0.5 gives z = 0.75.
    const float z = 1.0f - unit(random_) * (1.0f - cosMax);
    const float phi = unit(random_) * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3 local(r * std::cos(phi), r * std::sin(phi), z);
    const SceneObject& o = object();
    // The minimum lifetime keeps ColorOf and SizeOf from dividing by zero.
    particles_.push_back(
        {o.position(), o.rotation() * local * startSpeed, 0.0f, std::max(0.001f, lifetime)});
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    playTime_ += dt;
    float emitting = dt;
    if (!loop && playTime_ >= duration) {
        // Only the part of the frame before the end emits: with duration 1 and dt 0.05, reaching
        // 1.03 leaves 0.02 seconds.
        emitting = std::max(0.0f, dt - (playTime_ - duration));
        playing_ = false;
    }
    emitDebt_ += emitting * std::max(0.0f, emissionRate);
    // At 10 per second and 0.016 seconds a frame the debt grows by 0.16; the seventh frame reaches
    // 1.12, spawns one and carries 0.12 over.
    const int32_t n = SaturatingInt(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return {startColor.r + (endColor.r - startColor.r) * t,
            startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t,
            startColor.a + (endColor.a - startColor.a) * t};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

}  // namespace platform
