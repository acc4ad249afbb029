#include "_Graphics/gfx_ParticleEffect.h"

#include "_GameEngine/game_Random.h"
#include "_Graphics/gfx_Camera.h"
#include "_Graphics/gfx_Graphics.h"
#include "_Physics/phy_Vector2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

ParticleEffect::HeroPoint heroPoint = nullptr;

// The screen plus a 100-unit margin around it.
constexpr float kFollowHalfWidth = 612.0f;
constexpr float kFollowHalfHeight = 484.0f;
constexpr float kDrift = 0.3f;

// draw % int(span). A span that truncates to 0 would divide by zero; it
// gives 0, and still takes its draw so that the sequence of draws does not
// depend on the size of the area.
float randomOffset(Random& rng, float span) {
    const int n = static_cast<int>(span);
    const int r = rng.next();
    return n == 0 ? 0.0f : static_cast<float>(r % n);
}

// A value random in [a, b): a + draw % int(b - a).
float randomIn(Random& rng, float a, float b) {
    return a + randomOffset(rng, b - a);
}

// lo + (draw % int(hi * 100 - lo * 100)) * 0.01: hundredths across the range.
float randomHundredths(Random& rng, float lo, float hi) {
    const int span = static_cast<int>(hi * 100.0f - lo * 100.0f);
    const int r = rng.next();
    return span == 0 ? lo : lo + static_cast<float>(r % span) * 0.01f;
}

// draw % 15: 0 steps one unit back, 1 one unit forward.
void jitter(Random& rng, float& v) {
    const int r = rng.next() % 15;
    if (r == 0)
        v -= 1.0f;
    else if (r == 1)
        v += 1.0f;
}

bool chance(Random& rng, int n) {
    return rng.next() % n == 0;
}

uint8_t channel(float c) {
    return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f);
}

} // namespace

void ParticleEffect::setHeroPoint(HeroPoint locator) {
    heroPoint = locator;
}

bool ParticleEffect::heroExists() {
    Vector2D centre;
    return Object::locateHero(centre);
}

ParticleEffect::~ParticleEffect() = default; // the texture and vertices go with it

void ParticleEffect::setup(const ParticleConfig& config) {
    assert(std::isfinite(config.minX) && std::isfinite(config.maxX) && std::isfinite(config.minY) &&
           std::isfinite(config.maxY) && "particle area is not finite");
    assert(std::isfinite(config.vxMin) && std::isfinite(config.vxMax) &&
           std::isfinite(config.vyMin) && std::isfinite(config.vyMax) &&
           std::isfinite(config.radius) && "particle velocities are not finite");
    config_ = config;
    texture_.reset();
    reportedTexture_ = false;
    if (g_graphics && !config_.texture.empty()) texture_ = g_graphics->loadImage(config_.texture);
    particles_.clear();
    particles_.reserve(config_.count);
    for (uint32_t i = 0; i < config_.count; ++i) {
        Particle p;
        respawn(p);
        particles_.push_back(p);
    }
    vertices_.reserve(static_cast<size_t>(std::max(config_.capacity, config_.count)) * 6);
}

void ParticleEffect::refreshArea() {
    if (!config_.followCamera || !g_graphics || !g_graphics->getCamera()) return;
    const Camera& cam = *g_graphics->getCamera();
    config_.minX = cam.getX() - kFollowHalfWidth;
    config_.maxX = cam.getX() + kFollowHalfWidth;
    config_.minY = cam.getY() - kFollowHalfHeight;
    config_.maxY = cam.getY() + kFollowHalfHeight;
}

void ParticleEffect::respawn(Particle& p) {
    place(p, rng_);
}

void ParticleEffect::place(Particle& p, Random& rng) {
    refreshArea();
    const ParticleConfig& c = config_;
    if (c.kind == 2) {
        p.x = c.minX;
        p.y = c.minY;
    } else if (c.kind == 3) {
        const float midX = (c.minX + c.maxX) / 2.0f - 50.0f;
        const float midY = (c.minY + c.maxY) / 2.0f - 50.0f;
        switch (c.subMode) {
        case 0:
            p.x = midX + static_cast<float>(rng.next() % 100);
            p.y = randomIn(rng, c.minY, c.maxY);
            break;
        case 1:
            p.x = midX + static_cast<float>(rng.next() % 100);
            p.y = c.maxY + randomOffset(rng, c.maxY - c.minY);
            break;
        case 2:
            p.x = randomIn(rng, c.minX, c.maxX);
            p.y = midY + static_cast<float>(rng.next() % 100);
            break;
        case 3:
            p.x = c.maxX + randomOffset(rng, c.maxX - c.minX);
            p.y = midY + static_cast<float>(rng.next() % 100);
            break;
        default:
            break;
        }
    } else {
        p.x = randomIn(rng, c.minX, c.maxX);
        p.y = randomIn(rng, c.minY, c.maxY);
    }
    p.z = 0.0f;
    if (c.kind == 2) {
        p.vx = randomHundredths(rng, c.vxMin, c.vxMax);
        p.vy = randomHundredths(rng, c.vyMin, c.vyMax);
        Vector2D dir(p.vx, p.vy);
        dir.normalize();
        p.vx = dir.getX();
        p.vy = dir.getY();
        // A random start along the ray: x += (draw % 1000) * vx * radius / 1000
        p.x += static_cast<float>(rng.next() % 1000) * p.vx * c.radius * 0.001f;
        p.y += static_cast<float>(rng.next() % 1000) * p.vy * c.radius * 0.001f;
    } else {
        p.vx = c.vxMax == c.vxMin ? c.vxMin : randomHundredths(rng, c.vxMin, c.vxMax);
        p.vy = c.vyMax == c.vyMin ? c.vyMin : randomHundredths(rng, c.vyMin, c.vyMax);
    }
    p.red = p.green = p.blue = p.alpha = 1.0f;
    p.visible = true;
    p.driftState = 0;
}

// Flattened: with every step of a particle inlined, the copy's position in
// its words stays in registers from one draw to the next.
[[gnu::flatten]] void ParticleEffect::update() {
    refreshArea();
    if (config_.kind == 2) moveOriginToHero();
    // The swarm draws thousands of values a pass, and nothing else draws
    // meanwhile: it draws from a copy of the sequence, held apart from the
    // particles it writes so that the draws need not wait on those writes,
    // and hands the copy back, in the state the same draws on the sequence
    // itself would have left.
    Random rng = rng_;
    if (config_.kind == 3 && !config_.followCamera && config_.subMode >= 0 &&
        config_.subMode <= 3) {
        streamAll(rng);
        rng_ = rng;
        return;
    }
    // By index: a respawn never changes the number of particles.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        jitterAndDrift(p, rng);
        switch (config_.kind) {
        case 0:
        case 1:
            wander(p, rng);
            break;
        case 2:
            burst(p);
            break;
        case 3:
            stream(p, rng);
            break;
        default:
            break;
        }
    }
    rng_ = rng;
}

// Kind 2 bursts from the hero point its subMode names, or from the hero's
// centre when no one tells the points apart.
void ParticleEffect::moveOriginToHero() {
    float hx = 0.0f;
    float hy = 0.0f;
    if (heroPoint && heroPoint(config_.subMode, hx, hy)) {
        config_.minX = hx;
        config_.minY = hy;
        return;
    }
    Vector2D centre;
    if (heroPoint || !Object::locateHero(centre)) return;
    config_.minX = centre.getX();
    config_.minY = centre.getY();
}

void ParticleEffect::jitterAndDrift(Particle& p, Random& rng) {
    if (config_.kind == 0) {
        jitter(rng, p.x);
    } else if (config_.kind == 3) {
        if (config_.subMode == 0 || config_.subMode == 1) {
            p.x += p.vx;
            jitter(rng, p.x);
        } else {
            p.y += p.vy;
            jitter(rng, p.y);
        }
    }
    if (config_.kind != 1) return;
    if (p.driftState == 0) {
        const int r = rng.next() % 200;
        if (r == 0)
            p.driftState = 1;
        else if (r == 1)
            p.driftState = 2;
    } else {
        p.y += p.driftState == 1 ? kDrift : -kDrift;
        if (chance(rng, 500)) p.driftState = 0;
    }
}

// A field that wraps around, loosely: a particle past an edge comes back on
// the other side at a random moment.
void ParticleEffect::wander(Particle& p, Random& rng) {
    const ParticleConfig& c = config_;
    if (p.x < c.minX && chance(rng, 30)) {
        p.x = c.maxX;
        p.y = randomIn(rng, c.minY, c.maxY);
    } else if (p.x > c.maxX && chance(rng, 30)) {
        p.x = c.minX;
        p.y = randomIn(rng, c.minY, c.maxY);
    } else {
        p.x += p.vx;
    }
    if (p.y > c.maxY && chance(rng, 30)) {
        p.y = c.minY;
        p.x = randomIn(rng, c.minX, c.maxX);
    } else if (p.y >= c.minY) {
        p.y += p.vy;
    } else if (!chance(rng, 30)) {
        p.y += p.vy;
    } else {
        p.y = c.maxY - 1.0f;
        p.x = randomIn(rng, c.minX, c.maxX);
    }
}

void ParticleEffect::burst(Particle& p) {
    p.x += p.vx;
    p.y += p.vy;
    const float dx = p.x - config_.minX;
    const float dy = p.y - config_.minY;
    if (dx * dx + dy * dy > config_.radius * config_.radius) {
        p.x = config_.minX;
        p.y = config_.minY;
    }
}

void ParticleEffect::stream(Particle& p, Random& rng) {
    const ParticleConfig& c = config_;
    // Near the far end of its run a particle starts again at the nozzle at a
    // random moment; one that strays sideways out of the area too.
    auto advanceOrRespawn = [&](bool nearEnd, float& v, float dv) {
        if (nearEnd && chance(rng, 10))
            place(p, rng);
        else
            v += dv;
    };
    switch (c.subMode) {
    case 0:
        advanceOrRespawn(p.y > c.maxY - 100.0f, p.y, p.vy);
        break;
    case 1:
        advanceOrRespawn(p.y < c.maxY + 100.0f, p.y, p.vy);
        break;
    case 2:
        advanceOrRespawn(p.x > c.maxX - 100.0f, p.x, p.vx);
        break;
    case 3:
        advanceOrRespawn(p.x < c.maxX + 100.0f, p.x, p.vx);
        break;
    default:
        return;
    }
    if (c.subMode <= 1) {
        if ((p.x > c.maxX || p.x < c.minX) && chance(rng, 5)) place(p, rng);
    } else {
        if ((p.y > c.maxY || p.y < c.minY) && chance(rng, 5)) place(p, rng);
    }
}

// The stream of kind 3, every particle, as jitterAndDrift and stream move
// each, step for step and draw for draw: its area does not move while it
// runs (it follows no camera), so its edges are held in registers rather
// than read again after every particle written, and the direction is
// chosen once for the whole swarm.
void ParticleEffect::streamAll(Random& rng) {
    switch (config_.subMode) {
    case 0:
        streamRun<0>(rng);
        break;
    case 1:
        streamRun<1>(rng);
        break;
    case 2:
        streamRun<2>(rng);
        break;
    default:
        streamRun<3>(rng);
        break;
    }
}

template <int Direction> [[gnu::flatten]] void ParticleEffect::streamRun(Random& sequence) {
    Random rng = sequence; // see update: the draws stay apart from the writes
    constexpr bool kVertical = Direction <= 1;
    constexpr bool kForward = Direction == 0 || Direction == 2;
    const ParticleConfig& c = config_;
    // Near the end: past max - 100 going up or right, short of max + 100
    // going down or left (max is where a run down or left ends).
    const float end = kVertical ? c.maxY : c.maxX;
    const float nearEnd = kForward ? end - 100.0f : end + 100.0f;
    const float sideMin = kVertical ? c.minX : c.minY;
    const float sideMax = kVertical ? c.maxX : c.maxY;
    Particle* const first = particles_.data();
    const size_t count = particles_.size();
    for (size_t i = 0; i < count; ++i) {
        Particle& p = first[i];
        float& side = kVertical ? p.x : p.y;
        float& along = kVertical ? p.y : p.x;
        side += kVertical ? p.vx : p.vy;
        jitter(rng, side);
        const bool atEnd = kForward ? along > nearEnd : along < nearEnd;
        if (atEnd && chance(rng, 10))
            place(p, rng);
        else
            along += kVertical ? p.vy : p.vx;
        if ((side > sideMax || side < sideMin) && chance(rng, 5)) place(p, rng);
    }
    sequence = rng;
}

void ParticleEffect::draw() {
    if (particles_.empty() || !g_graphics || !g_graphics->getDevice()) return;
    if (!texture_) {
        if (!reportedTexture_)
            std::fprintf(stderr, "particle image \"%s\" did not load; its effect is not drawn\n",
                         config_.texture.c_str());
        reportedTexture_ = true;
        return;
    }
    // A pass that takes no picture builds no sprites; nothing else reads them.
    if (!g_graphics->getDevice()->drawingEnabled()) return;
    const float size = kSpriteScale * config_.pointSize;
    vertices_.clear();
    for (const Particle& p : particles_)
        if (p.visible) pushSprite(p, size);
    if (vertices_.empty()) return;
    g_graphics->getDevice()->drawTriangles(texture_.get(), vertices_.data(), vertices_.size());
}

// A square of `size` pixels centred on the particle's projected point.
void ParticleEffect::pushSprite(const Particle& p, float size) {
    float sx = 0.0f;
    float sy = 0.0f;
    if (!g_graphics->worldToScreen(p.x, p.y, p.z, sx, sy)) return;
    const float h = size * 0.5f;
    plt::Vertex v;
    v.r = channel(p.red);
    v.g = channel(p.green);
    v.b = channel(p.blue);
    v.a = channel(p.alpha);
    auto corner = [&](float x, float y, float u, float t) {
        v.x = x;
        v.y = y;
        v.u = u;
        v.v = t;
        vertices_.push_back(v);
    };
    corner(sx - h, sy - h, 0.0f, 0.0f);
    corner(sx + h, sy - h, 1.0f, 0.0f);
    corner(sx - h, sy + h, 0.0f, 1.0f);
    corner(sx + h, sy - h, 1.0f, 0.0f);
    corner(sx + h, sy + h, 1.0f, 1.0f);
    corner(sx - h, sy + h, 0.0f, 1.0f);
}
