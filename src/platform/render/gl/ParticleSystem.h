// ParticleSystem: a simple particle effect drawn as camera-facing quads.
// Particles leave the object along its forward direction inside a cone, fall
// with gravity, fade from the start to the end colour over their lifetime and
// live in world space (moving the object moves the emitter, not the
// particles). Simulated on scaled time in Update.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace platform {

class ParticleSystem : public Component {
  public:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
    };

    // ---- Authored fields
    float emissionRate = 10.0f;  // particles per second while playing
    float lifetime = 1.0f;       // seconds
    float startSpeed = 2.0f;     // units per second
    float startSize = 0.25f;     // quad side in world units
    float endSize = 0.25f;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    float gravity = 0.0f;     // units per second squared, downwards
    float coneAngle = 25.0f;  // degrees either side of forward
    float duration = 1.0f;    // seconds of emission when not looping
    bool loop = true;
    bool playOnActivate = true;
    int32_t maxParticles = 500;
    std::string texture;  // image under content/; empty: a soft round dot
    int32_t seed = 1;

    // ---- Operations
    void Play();
    void Stop();   // stops emitting; live particles fade out
    void Clear();  // removes every particle
    void Emit(int32_t count);
    bool isPlaying() const { return playing_; }
    int32_t particleCount() const { return int32_t(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Colour and size of a particle at its age.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void OnActivate() override;
    void Update() override;

  private:
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool seeded_ = false;
    float emitDebt_ = 0;
    float playTime_ = 0;
    std::mt19937 random_;
};

}  // namespace platform
