// ParticleEffect: a simple emitter of billboard particles for the renderer.
// While playing it emits `emissionRate` particles a second from its object's
// position, in a cone of `spreadAngle` about the object's forward direction;
// each flies at `startSpeed`, falls by `gravityModifier` times gravity and
// lives `lifetime` scaled seconds. Stop ends the emission; the particles in
// flight live out their lives. Randomness comes from `seed`, so runs repeat.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float size = 0.2f;
    Color color;
};

class ParticleEffect : public Component {
  public:
    // ---- Authored
    float emissionRate = 20.0f;  // per second
    float lifetime = 1.0f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    Color startColor;
    float gravityModifier = 0.0f;
    float spreadAngle = 25.0f;  // degrees either side of forward
    int32_t maxParticles = 200;
    bool playOnAwake = true;
    bool looping = true;
    float duration = 1.0f;  // emission time of a non-looping effect
    int32_t seed = 1;

    // ---- Control
    void Play();  // does nothing while already playing
    void Stop();  // no more particles; those in flight fly on
    void Clear();
    bool isPlaying() const { return playing_; }

    // The emitter's place: its object's world position.
    Vector3 position() const;
    void position(const Vector3& p);

    // ---- For the renderer: world-space billboards, oldest first.
    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }

    void OnCreate() override;
    void Update() override;

  private:
    void Emit();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool playing_ = false;
    float emitted_ = 0;  // fractional particles owed
    double playTime_ = 0;
};

}  // namespace platform
