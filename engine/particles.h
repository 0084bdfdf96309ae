// Particle systems: particle types (shape, size, speed, direction, colour and alpha over life,
// life range, additive blend), bursts and streaming emitters, and effect layers with a depth.
// Particles belong to their system, not to the instance that emitted them, so a burst plays out
// after its emitter is gone. Systems end with the room unless made persistent; the room's effect
// layers (World::effectLayer) are systems of the room found by name.
#pragma once
#include "engine/canvas.h"
#include "engine/random.h"
#include <initializer_list>
#include <vector>

namespace kv {

struct ParticleType {
    Shape shape = Shape::Disk;
    double sizeMin = 1, sizeMax = 1, sizeIncrease = 0;
    double xscale = 1, yscale = 1;
    double speedMin = 0, speedMax = 0, speedIncrease = 0;
    double directionMin = 0, directionMax = 360, directionIncrease = 0;
    double gravity = 0, gravityDirection = 270;
    double orientationMin = 0, orientationMax = 0;
    bool orientRelative = false; // turn the shape with its direction of motion
    Color colors[3] = {colors::white, colors::white, colors::white};
    int colorCount = 1;      // 1 to 3, spread evenly over the life
    bool mixColours = false; // instead: each particle keeps one colour, a random mix of the first two
    double alphas[3] = {1, 1, 1};
    int alphaCount = 1;             // 1 to 3
    int lifeMin = 30, lifeMax = 30; // frames
    bool additive = false;
};

// The usual burst: a shape of a size and speed range flying in any direction, through one to three
// colours over its life, fading out (alpha 1, then `midAlpha`, then 0).
ParticleType fadingParticle(Shape shape, double sizeMin, double sizeMax, double speedMin, double speedMax,
                            std::initializer_list<Color> colours, int lifeMin, int lifeMax,
                            double midAlpha = 0.6);

using ParticleTypeId = int;
using ParticleSystemId = int;

enum class EmitterShape { Rectangle, Ellipse };

struct Emitter {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    EmitterShape shape = EmitterShape::Rectangle;
    ParticleTypeId type = -1;
    int streamCount = 0; // particles per frame; negative: one particle with chance 1/-n per frame
};

class ParticleSystem {
  public:
    double depth = 0;
    bool persistent = false;
    bool screenFixed = false; // drawn in GUI space instead of through the view
    bool active = true;       // an inactive system stands still and is not drawn (a paused battle)

    void burst(const ParticleType& type, ParticleTypeId id, double x, double y, int count, Random& rng);
    // Each particle from a random point of the rectangle between (x1, y1) and (x2, y2).
    void burstArea(const ParticleType& type, ParticleTypeId id, double x1, double y1, double x2, double y2,
                   int count, Random& rng);
    int addEmitter(const Emitter& e);
    Emitter& emitter(int i) { return emitters_.at(static_cast<std::size_t>(i)); }
    void clear() { particles_.clear(); }
    std::size_t count() const { return particles_.size(); }

    void update(const std::vector<ParticleType>& types, Random& rng);
    void draw(Canvas& canvas, const std::vector<ParticleType>& types) const;

  private:
    struct Particle {
        ParticleTypeId type;
        double x, y, speed, direction, size, angle;
        double colourMix; // where its colour lies between the type's first two (mixColours)
        int age, life;
    };
    void spawn(const ParticleType& type, ParticleTypeId id, double x, double y, Random& rng);
    std::vector<Particle> particles_;
    std::vector<Emitter> emitters_;
};

} // namespace kv
