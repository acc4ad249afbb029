#pragma once
#include "_GameEngine/game_ObjectTypes.h"
#include "_GameEngine/game_Random.h"
#include "_GameObjects/obj_Object.h"
#include "platform/plt_RenderDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// How an effect's swarm behaves, given once to ParticleEffect::setup.
struct ParticleConfig {
    int32_t kind = 0; // 0 wander, 1 wander and drift, 2 burst from a hero point, 3 stream
    float pointSize = 1.0f;
    std::string texture;
    uint32_t count = 0;
    bool followCamera = false;
    // The area; for kind 2, (minX, minY) is the emitter origin.
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
    // Velocity ranges, units per update pass.
    float vxMin = 0.0f;
    float vxMax = 0.0f;
    float vyMin = 0.0f;
    float vyMax = 0.0f;
    float radius = 0.0f;   // kind 2: distance at which a particle returns to the origin
    uint32_t capacity = 0; // vertices held for drawing
    uint32_t batch = 0;
    // Kind 2: which hero point is the origin (0, 1, 2). Kind 3: the stream's
    // direction (0 up, 1 down, 2 right, 3 left).
    int32_t subMode = 0;
};

struct Particle {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float red = 1.0f;
    float green = 1.0f;
    float blue = 1.0f;
    float alpha = 1.0f;
    bool visible = true;
    int32_t driftState = 0;
};

// A swarm of point sprites sharing one texture, moved once per update pass
// and drawn in one batch. Every random choice is a draw of the game's
// sequence in a fixed order, so a run from the same seed repeats itself.
class ParticleEffect final : public Object {
  public:
    static constexpr int kType = ObjectType::Effect;
    // Point sprites scaled with A = 100000, B = C = 0 come out at
    // viewportHeight * size * sqrt(1 / A) pixels, whatever their depth.
    static constexpr float kSpriteScale = 2.42857f; // 768 * sqrt(1e-5)

    // Where a point of the hero is: 0, 1 or 2 as kind 2's subMode picks.
    // False when there is no hero. Without one, a burst starts at the hero's
    // centre (Object::locateHero).
    using HeroPoint = bool (*)(int which, float& x, float& y);
    static void setHeroPoint(HeroPoint locator);
    // Whether there is a hero (Object::locateHero).
    static bool heroExists();

    ParticleEffect() = default;
    ~ParticleEffect() override;

    int getType() const override { return kType; }
    bool isDrawn() const override { return false; } // drawn by the effect passes

    // Loads the texture (through the graphics object, when there is one) and
    // spawns `count` particles.
    void setup(const ParticleConfig& config);
    void update() override;
    void draw();
    void respawn(Particle& p);

    const ParticleConfig& config() const { return config_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::vector<Particle>& particles() { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    bool hasTexture() const { return texture_ != nullptr; }

  private:
    void refreshArea();
    void moveOriginToHero();
    void place(Particle& p, Random& rng);
    void jitterAndDrift(Particle& p, Random& rng);
    void wander(Particle& p, Random& rng);
    void burst(Particle& p);
    void stream(Particle& p, Random& rng);
    void streamAll(Random& rng);
    template <int Direction> void streamRun(Random& rng);
    void pushSprite(const Particle& p, float size);

    ParticleConfig config_;
    std::unique_ptr<plt::Texture> texture_;
    std::vector<Particle> particles_;
    std::vector<plt::Vertex> vertices_; // reused every frame
    bool reportedTexture_ = false;
    Random& rng_ = GameRandomSequence(); // every draw of the effect
};
