// Particle systems: bursts, streaming emitters, the per-frame update and drawing. Particles live
// in one flat vector per system that is compacted in place, so a frame allocates nothing.
#include "engine/particles.h"
#include "engine/geometry.h"
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// A value over the life (t from 0 to 1) through 1 to 3 keys spread evenly.
template <class T, class Mix> T overLife(const T* keys, int count, double t, Mix mixer) {
    if (count <= 1) return keys[0];
    if (count == 2) return mixer(keys[0], keys[1], t);
    return t < 0.5 ? mixer(keys[0], keys[1], t * 2) : mixer(keys[1], keys[2], (t - 0.5) * 2);
}

double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

bool validType(const std::vector<ParticleType>& types, ParticleTypeId id) {
    return id >= 0 && static_cast<std::size_t>(id) < types.size();
}

} // namespace

ParticleType fadingParticle(Shape shape, double sizeMin, double sizeMax, double speedMin, double speedMax,
                            std::initializer_list<Color> colours, int lifeMin, int lifeMax, double midAlpha) {
    ParticleType t;
    t.shape = shape;
    t.sizeMin = sizeMin;
    t.sizeMax = sizeMax;
    t.speedMin = speedMin;
    t.speedMax = speedMax;
    t.colorCount = 0;
    for (Color c : colours)
        if (t.colorCount < 3) t.colors[t.colorCount++] = c;
    if (t.colorCount == 0) t.colorCount = 1;
    t.alphas[0] = 1;
    t.alphas[1] = midAlpha;
    t.alphas[2] = 0;
    t.alphaCount = 3;
    t.lifeMin = lifeMin;
    t.lifeMax = lifeMax;
    return t;
}

void ParticleSystem::spawn(const ParticleType& type, ParticleTypeId id, double x, double y, Random& rng) {
    Particle p;
    p.type = id;
    p.x = x;
    p.y = y;
    p.size = rng.randomRange(type.sizeMin, type.sizeMax);
    p.speed = rng.randomRange(type.speedMin, type.speedMax);
    p.direction = rng.randomRange(type.directionMin, type.directionMax);
    p.angle = rng.randomRange(type.orientationMin, type.orientationMax);
    p.age = 0;
    p.life = rng.irandomRange(type.lifeMin, type.lifeMax);
    p.colourMix = type.mixColours ? rng.random(1) : 0;
    particles_.push_back(p);
}

void ParticleSystem::burst(const ParticleType& type, ParticleTypeId id, double x, double y, int count,
                           Random& rng) {
    if (count <= 0) return;
    particles_.reserve(particles_.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) spawn(type, id, x, y, rng);
}

void ParticleSystem::burstArea(const ParticleType& type, ParticleTypeId id, double x1, double y1, double x2,
                               double y2, int count, Random& rng) {
    if (count <= 0) return;
    particles_.reserve(particles_.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double px = x1 + rng.random(1) * (x2 - x1);
        const double py = y1 + rng.random(1) * (y2 - y1);
        spawn(type, id, px, py, rng);
    }
}

int ParticleSystem::addEmitter(const Emitter& e) {
    emitters_.push_back(e);
    return static_cast<int>(emitters_.size() - 1);
}

void ParticleSystem::update(const std::vector<ParticleType>& types, Random& rng) {
    std::size_t kept = 0;
    ParticleTypeId gravityOf = -1; // the type whose pull gx, gy hold (particles of a type come in runs)
    double gx = 0, gy = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        if (!validType(types, p.type)) continue;
        const ParticleType& t = types[static_cast<std::size_t>(p.type)];
        double vx = lengthdirX(p.speed, p.direction), vy = lengthdirY(p.speed, p.direction);
        if (t.gravity != 0) {
            if (p.type != gravityOf) {
                gravityOf = p.type;
                gx = lengthdirX(t.gravity, t.gravityDirection);
                gy = lengthdirY(t.gravity, t.gravityDirection);
            }
            vx += gx;
            vy += gy;
            p.speed = std::hypot(vx, vy);
            if (p.speed > 0) p.direction = pointDirection(0, 0, vx, vy);
        }
        p.x += vx;
        p.y += vy;
        p.speed = std::max(0.0, p.speed + t.speedIncrease);
        p.direction += t.directionIncrease;
        p.size += t.sizeIncrease;
        ++p.age;
        if (p.age >= p.life || p.size < 0) continue;
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    for (const Emitter& e : emitters_) {
        if (!validType(types, e.type) || e.streamCount == 0) continue;
        const int n = e.streamCount > 0 ? e.streamCount : (rng.irandom(-e.streamCount - 1) == 0 ? 1 : 0);
        for (int i = 0; i < n; ++i) {
            double x, y;
            if (e.shape == EmitterShape::Ellipse) {
                const double r = std::sqrt(rng.random(1)), a = rng.random(2 * kPi);
                x = (e.x1 + e.x2) / 2 + r * std::cos(a) * (e.x2 - e.x1) / 2;
                y = (e.y1 + e.y2) / 2 + r * std::sin(a) * (e.y2 - e.y1) / 2;
            } else {
                x = rng.randomRange(e.x1, e.x2);
                y = rng.randomRange(e.y1, e.y2);
            }
            spawn(types[static_cast<std::size_t>(e.type)], e.type, x, y, rng);
        }
    }
}

// Additive particles switch the blend; it is set back to normal before returning.
void ParticleSystem::draw(Canvas& canvas, const std::vector<ParticleType>& types) const {
    bool additive = false;
    for (const Particle& p : particles_) {
        if (!validType(types, p.type)) continue;
        const ParticleType& t = types[static_cast<std::size_t>(p.type)];
        if (t.additive != additive) {
            additive = t.additive;
            canvas.setBlend(additive ? Blend::Additive : Blend::Normal);
        }
        const double life = p.life > 0 ? static_cast<double>(p.age) / p.life : 1.0;
        const Color c = t.mixColours ? mix(t.colors[0], t.colors[1], p.colourMix)
                                     : overLife(t.colors, t.colorCount, life, mix);
        const double alpha = overLife(t.alphas, t.alphaCount, life, lerp);
        const double angle = p.angle + (t.orientRelative ? p.direction : 0);
        canvas.shape(t.shape, p.x, p.y, p.size * t.xscale, p.size * t.yscale, angle, c, alpha);
    }
    if (additive) canvas.setBlend(Blend::Normal);
}

} // namespace kv
