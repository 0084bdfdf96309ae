// Collision geometry, paths, timelines, the health bar and particle systems.
#include "engine/geometry.h"
#include "engine/particles.h"
#include "engine/path.h"
#include "engine/timeline.h"
#include <gtest/gtest.h>

namespace kv {
namespace {

// Angles run counter-clockwise as seen on the screen, so 90 is up, which is towards smaller y.
TEST(GeometryTest, DirectionsAreScreenDegrees) {
    EXPECT_DOUBLE_EQ(pointDirection(0, 0, 10, 0), 0);
    EXPECT_DOUBLE_EQ(pointDirection(0, 0, 0, -10), 90); // up: y grows downwards
    EXPECT_DOUBLE_EQ(pointDirection(0, 0, -10, 0), 180);
    EXPECT_DOUBLE_EQ(pointDirection(0, 0, 0, 10), 270);
    EXPECT_NEAR(pointDirection(0, 0, 10, 10), 315, 1e-12);
    EXPECT_DOUBLE_EQ(pointDistance(1, 1, 4, 5), 5);
    // The cosine of 90 degrees is not exactly zero in floating point, hence the tolerance.
    EXPECT_NEAR(lengthdirX(10, 90), 0, 1e-12);
    // The y part is negated, so a step by lengthdirX() and lengthdirY() goes the way that
    // pointDirection() measures.
    EXPECT_NEAR(lengthdirY(10, 90), -10, 1e-12);
}

// The gap is measured on each axis, counted as zero where the ranges overlap, and the two are
// joined by Pythagoras. Touching and overlapping boxes both give 0, so 0 does not tell them apart.
TEST(GeometryTest, BoxGapIsZeroWhenTouchingAndDiagonalOtherwise) {
    const Box a{0, 0, 10, 10};
    EXPECT_EQ(boxGap(a, Box{10, 0, 20, 10}), 0);  // touching
    EXPECT_EQ(boxGap(a, Box{5, 5, 6, 6}), 0);     // inside
    EXPECT_EQ(boxGap(a, Box{15, 2, 20, 8}), 5);   // beside
    EXPECT_EQ(boxGap(a, Box{-8, 30, 2, 40}), 20); // below, x ranges overlap
    EXPECT_EQ(boxGap(a, Box{13, 14, 20, 20}), 5); // diagonal 3, 4
    EXPECT_EQ(boxGap(Box{13, 14, 20, 20}, a), 5);
}

TEST(GeometryTest, TurnedRectangleTurnsCounterClockwiseOnScreen) {
    // A bar pointing east from the origin, turned 90 degrees, points up.
    const Polygon p = turnedRect(100, 100, 0, -1, 20, 1, 1, 1, 90);
    // The local box from (0, -1) to (20, 1) has its length turned upwards, so y runs from 100 to
    // 80, and its width of 2 lies around x 100.
    const Box b = p.bounds();
    EXPECT_NEAR(b.x1, 99, 1e-9);
    EXPECT_NEAR(b.x2, 101, 1e-9);
    EXPECT_NEAR(b.y1, 80, 1e-9);
    EXPECT_NEAR(b.y2, 100, 1e-9);
    EXPECT_TRUE(p.contains(100, 85));
    // This point would lie inside the bar if it had not been turned.
    EXPECT_FALSE(p.contains(110, 100));
    // The scales act on the local corners: 5 * 2 = 10 across and -5 * 3 = -15 down.
    const Polygon scaled = turnedRect(0, 0, -5, -5, 5, 5, 2, 3, 0);
    EXPECT_NEAR(scaled.bounds().x2, 10, 1e-9);
    EXPECT_NEAR(scaled.bounds().y1, -15, 1e-9);
}

TEST(GeometryTest, SeparatingAxisOverlaps) {
    const Polygon box = boxPolygon(Box{0, 0, 10, 10});
    // A square turned 45 degrees whose bounds meet the box but whose corner does not.
    const Polygon diamond = turnedRect(17, 17, -5, -5, 5, 5, 1, 1, 45);
    // The diamond's half diagonal is about 7.07, so its bounds begin at 17 - 7.07 = 9.93, just
    // inside the box. Comparing bounds alone would report a hit.
    EXPECT_TRUE(box.bounds().overlaps(diamond.bounds()));
    // From the box corner (10, 10) to the diamond's centre is about 9.9 along the diagonal, but
    // the diamond's side lies only 5 from its centre, so that axis separates them.
    EXPECT_FALSE(overlaps(box, diamond));
    // With the centre at 13 the distance is about 4.24, less than 5, so they meet.
    EXPECT_TRUE(overlaps(box, turnedRect(13, 13, -5, -5, 5, 5, 1, 1, 45)));
    EXPECT_TRUE(overlaps(box, boxPolygon(Box{10, 2, 20, 4}))); // touching edges
    // An ellipse in the box's corner region misses it; moved in, it meets it.
    const Polygon far = turnedEllipse(15, 15, -6, -6, 6, 6, 1, 1, 0);
    // The radius is 6. From the corner (10, 10) the centre is about 7.07 away here and 5.66 after
    // the move to 14, so only the second one reaches the box.
    EXPECT_TRUE(box.bounds().overlaps(far.bounds()));
    EXPECT_FALSE(overlaps(box, far));
    EXPECT_TRUE(overlaps(box, turnedEllipse(14, 14, -6, -6, 6, 6, 1, 1, 0)));
    // A long thin ellipse turned to reach the box.
    EXPECT_FALSE(overlaps(box, turnedEllipse(30, 5, -15, -2, 15, 2, 1, 1, 90)));
    // Unturned, its half length of 15 brings the left end to 24 - 15 = 9, inside the box. The
    // upright one above reaches only 2 to each side of x 30.
    EXPECT_TRUE(overlaps(box, turnedEllipse(24, 5, -15, -2, 15, 2, 1, 1, 0)));
    // A polygon without corners meets nothing. It has no side that could separate it from the box,
    // so it needs this rule of its own.
    EXPECT_FALSE(overlaps(box, Polygon{}));
}

TEST(GeometryTest, PointInsideEllipseAndDegenerateShapes) {
    const Polygon e = turnedEllipse(0, 0, -10, -5, 10, 5, 1, 1, 0);
    // An ellipse is held as a polygon of sixteen corners, so tests close to its rim are
    // approximate.
    EXPECT_EQ(e.n, 16);
    EXPECT_TRUE(e.contains(0, 0));
    EXPECT_TRUE(e.contains(9, 0));
    // 0.9 squared plus 0.8 squared is 1.45, more than 1.
    EXPECT_FALSE(e.contains(9, 4)); // inside the bounds, outside the ellipse
    EXPECT_FALSE(e.contains(0, 6));
    // With an x scale of 0 the rectangle shrinks to the segment from (0, -5) to (0, 5). A point on
    // it counts as inside, but one beyond its end or beside it does not.
    const Polygon flat = turnedRect(0, 0, -5, -5, 5, 5, 0, 1, 0); // scaled to a line
    EXPECT_TRUE(flat.contains(0, 3));
    EXPECT_FALSE(flat.contains(0, 8));
    EXPECT_FALSE(flat.contains(1, 0));
}

// The position is a share of the whole length, not of the number of points. At 0.5 of 400 the path
// has gone 200: the first leg of 100 and 100 of the second, which is (100, 100). Values below 0 or
// above 1 are held at the ends.
TEST(PathTest, AtFollowsTheLengthOfAPolyline) {
    const Path p({{0, 0}, {100, 0}, {100, 300}});
    EXPECT_DOUBLE_EQ(p.length(), 400);
    const struct {
        double at, x, y;
    } cases[] = {{0, 0, 0},     {0.125, 50, 0}, {0.25, 100, 0}, {0.5, 100, 100},
                 {1, 100, 300}, {-1, 0, 0},     {2, 100, 300}};
    for (const auto& c : cases) {
        EXPECT_NEAR(p.at(c.at).x, c.x, 1e-9) << c.at;
        EXPECT_NEAR(p.at(c.at).y, c.y, 1e-9) << c.at;
    }
}

TEST(PathTest, ClosedPathGoesBackToItsStartAndTinyPathsAreSafe) {
    const Path square({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    // Closing adds the fourth side, from (0, 10) back to (0, 0); the open path would be 30 long.
    EXPECT_DOUBLE_EQ(square.length(), 40);
    EXPECT_NEAR(square.at(0.875).x, 0, 1e-9);
    // 0.875 of 40 is 35, halfway along the added side.
    EXPECT_NEAR(square.at(0.875).y, 5, 1e-9);
    EXPECT_NEAR(square.at(1).y, 0, 1e-9);
    // A path with no points gives zero and one with a single point gives that point. Two equal
    // points have a length of zero, which must not be divided by.
    EXPECT_EQ(Path().at(0.5).x, 0);
    EXPECT_EQ(Path({{7, 8}}).at(0.5).y, 8);
    EXPECT_EQ(Path({{7, 8}, {7, 8}}).at(0.5).x, 7);
}

TEST(PathTest, TableReplacesByNumberAndListsNumbersAscending) {
    PathTable t;
    t.set(24, Path({{0, 0}, {1, 0}}));
    t.set(3, Path({{0, 0}, {5, 0}}));
    t.set(24, Path({{0, 0}, {9, 0}}));
    EXPECT_EQ(t.numbers(), (std::vector<int>{3, 24}));
    ASSERT_NE(t.find(24), nullptr);
    EXPECT_DOUBLE_EQ(t.find(24)->length(), 9);
    // A negative number, a gap between used numbers and a number past the last one all give null,
    // so callers have to check the pointer.
    EXPECT_EQ(t.find(-1), nullptr);
    EXPECT_EQ(t.find(4), nullptr);
    EXPECT_EQ(t.find(1000), nullptr);
}

TEST(TimelineTest, MomentsSortedOnceEach) {
    TimelineTable t;
    const TimelineId id = t.add("Tml_dalga", {120, 0, 60, 60});
    EXPECT_EQ(t.find("Tml_dalga"), id);
    // An unknown name gives -1, and get() answers -1 with null, so the result of find() can be
    // passed on without a check in between.
    EXPECT_EQ(t.find("nothing"), -1);
    ASSERT_NE(t.get(id), nullptr);
    // Moments may be given in any order and more than once: 120, 0, 60, 60 becomes 0, 60, 120.
    EXPECT_EQ(t.get(id)->moments, (std::vector<int>{0, 60, 120}));
    EXPECT_EQ(t.get(-1), nullptr);
    EXPECT_EQ(t.get(5), nullptr);
}

// Records shapes and blend switches.
class ShapeCanvas : public Canvas {
  public:
    struct Call {
        double x, y, xs, ys, angle;
        Color c;
        double alpha;
    };
    // Filled and outlined rectangles share one list, so the order in which they were drawn can be
    // checked as well.
    struct Rect {
        double x1, y1, x2, y2;
        Color c;
        bool outline;
    };
    std::vector<Call> shapes;
    std::vector<Blend> blends;
    std::vector<Rect> rects;
    void beginFrame(Color) override {}
    void endFrame() override {}
    void setTransform(double, double, double) override {}
    void setBlend(Blend b) override { blends.push_back(b); }
    void sprite(SpriteId, double, double, double, double, double, double, Color, double) override {}
    void spriteStretched(SpriteId, double, double, double, double, double, Color, double) override {}
    void text(FontId, double, double, std::string_view, const TextStyle&) override {}
    double textWidth(FontId, std::string_view) override { return 0; }
    double textHeight(FontId, std::string_view) override { return 0; }
    // Only the first of the four corner colours is kept, so a test cannot see a gradient here.
    void fillRect(double x1, double y1, double x2, double y2, Color c, Color, Color, Color, double) override {
        rects.push_back({x1, y1, x2, y2, c, false});
    }
    void outlineRect(double x1, double y1, double x2, double y2, Color c, double, double) override {
        rects.push_back({x1, y1, x2, y2, c, true});
    }
    void circle(double, double, double, Color, Color, double, bool) override {}
    void line(double, double, double, double, double, Color, double) override {}
    // The kind of shape is not recorded, only its place, scale, angle, colour and alpha.
    void shape(Shape, double x, double y, double xs, double ys, double angle, Color c,
               double alpha) override {
        shapes.push_back({x, y, xs, ys, angle, c, alpha});
    }
};

TEST(CanvasTest, HealthBarFillsFromTheLeftInTheMixedColour) {
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(mix(Color{0, 0, 0}, Color{255, 100, 10}, 0.5), (Color{128, 50, 5}));
    // An amount above 1 is held at 1, so the result stays within the two colours.
    EXPECT_EQ(mix(colors::black, colors::white, 2), colors::white);
    ShapeCanvas canvas;
    const Color red{255, 0, 0}, green{0, 255, 0}, grey{40, 40, 40};
    // The health is a percentage, and the last two arguments ask for the back and the border.
    canvas.healthBar(10, 0, 110, 8, 25, grey, red, green, true, true);
    ASSERT_EQ(canvas.rects.size(), 3u);
    EXPECT_EQ(canvas.rects[0].c, grey); // the back, over the whole bar
    EXPECT_DOUBLE_EQ(canvas.rects[0].x2, 110);
    // The bar is 100 wide and starts at 10, so 25 percent ends at 10 + 25 = 35.
    EXPECT_DOUBLE_EQ(canvas.rects[1].x2, 35); // a quarter of the width
    // A quarter of the way from red to green: 191.25 and 63.75, rounded.
    EXPECT_EQ(canvas.rects[1].c, (Color{191, 64, 0}));
    EXPECT_TRUE(canvas.rects[2].outline);
    EXPECT_EQ(canvas.rects[2].c, colors::black);
    canvas.rects.clear();
    canvas.healthBar(10, 0, 110, 8, 150, grey, red, green, false, false); // held at full
    ASSERT_EQ(canvas.rects.size(), 1u);
    EXPECT_DOUBLE_EQ(canvas.rects[0].x2, 110);
    EXPECT_EQ(canvas.rects[0].c, green);
    canvas.rects.clear();
    canvas.healthBar(10, 0, 110, 8, 0, grey, red, green, false, false);
    // At zero health no bar is drawn at all, not even one of no width.
    EXPECT_TRUE(canvas.rects.empty());
}

// Equal minimum and maximum values take chance out of the particles, so positions and colours can
// be checked exactly.
TEST(ParticleTest, ParticlesMoveFadeAndEndWithTheirLife) {
    ParticleType t;
    t.speedMin = t.speedMax = 2;
    t.directionMin = t.directionMax = 90; // straight up
    t.sizeMin = t.sizeMax = 1;
    t.xscale = 3;
    t.lifeMin = t.lifeMax = 4;
    t.colors[0] = colors::white, t.colors[1] = colors::black, t.colorCount = 2;
    t.alphas[0] = 1, t.alphas[1] = 0.5, t.alphas[2] = 0, t.alphaCount = 3;
    t.additive = true;
    const std::vector<ParticleType> types{t};
    ParticleSystem sys;
    Random rng(1);
    // The 0 is the type's index in the list passed to update() and draw(), so that list must keep
    // its order while particles live.
    sys.burst(t, 0, 50, 50, 3, rng);
    EXPECT_EQ(sys.count(), 3u);
    sys.update(types, rng);
    sys.update(types, rng);
    ShapeCanvas canvas;
    sys.draw(canvas, types);
    ASSERT_EQ(canvas.shapes.size(), 3u);
    const auto& s = canvas.shapes[0];
    // Two updates at speed 2 move it up from 50 to 46.
    EXPECT_NEAR(s.y, 46, 1e-9);
    EXPECT_NEAR(s.x, 50, 1e-9);
    EXPECT_DOUBLE_EQ(s.xs, 3);
    EXPECT_EQ(s.c, (Color{128, 128, 128})); // half its life
    // With three alphas the middle one belongs to half the life.
    EXPECT_DOUBLE_EQ(s.alpha, 0.5);
    // The blend is switched once for all three particles and set back afterwards; otherwise
    // whatever is drawn next would be additive too.
    EXPECT_EQ(canvas.blends, (std::vector<Blend>{Blend::Additive, Blend::Normal}));
    sys.update(types, rng);
    EXPECT_EQ(sys.count(), 3u);
    sys.update(types, rng);
    EXPECT_EQ(sys.count(), 0u); // four frames of life
}

TEST(ParticleTest, ShrinkingParticlesAreDroppedAndGravityPulls) {
    ParticleType shrink;
    shrink.sizeMin = shrink.sizeMax = 1;
    shrink.sizeIncrease = -0.4;
    shrink.lifeMin = shrink.lifeMax = 100;
    ParticleType fall;
    fall.gravity = 1; // towards 270: down
    fall.lifeMin = fall.lifeMax = 100;
    const std::vector<ParticleType> types{shrink, fall};
    ParticleSystem sys;
    Random rng(2);
    sys.burst(types[0], 0, 0, 0, 1, rng);
    sys.burst(types[1], 1, 0, 0, 1, rng);
    for (int i = 0; i < 3; ++i) sys.update(types, rng);
    // The shrinking particle reaches -0.2 and is dropped although it has most of its life left;
    // the falling one remains.
    EXPECT_EQ(sys.count(), 1u); // 1 - 3 * 0.4 < 0
    ShapeCanvas canvas;
    sys.draw(canvas, types);
    ASSERT_EQ(canvas.shapes.size(), 1u);
    // Gravity is added to the speed before the move: 1 + 2 + 3 = 6. Moving first would give 3.
    EXPECT_NEAR(canvas.shapes[0].y, 6, 1e-9); // speeds 1, 2, 3
    EXPECT_TRUE(canvas.blends.empty());
}

TEST(ParticleTest, EmittersStreamFromTheirRegion) {
    ParticleType t;
    // The life is longer than all the updates below, so the count equals the number of particles
    // emitted.
    t.lifeMin = t.lifeMax = 100000;
    const std::vector<ParticleType> types{t};
    ParticleSystem sys;
    Random rng(3);
    const int e = sys.addEmitter(Emitter{10, 20, 30, 40, EmitterShape::Ellipse, 0, 5});
    for (int i = 0; i < 10; ++i) sys.update(types, rng);
    EXPECT_EQ(sys.count(), 50u);
    ShapeCanvas canvas;
    sys.draw(canvas, types);
    for (const auto& s : canvas.shapes) {
        // The region from (10, 20) to (30, 40) holds a circle of radius 10 around (20, 30); no
        // particle may start in the corners outside it.
        EXPECT_LE((s.x - 20) * (s.x - 20) + (s.y - 30) * (s.y - 30), 100 + 1e-9);
    }
    sys.emitter(e).streamCount = -4; // one with chance 1/4 a frame
    for (int i = 0; i < 4000; ++i) sys.update(types, rng);
    // 4000 frames at a chance of 1/4 add about 1000 to the 50 already there. The standard
    // deviation is about 27, so 120 is a wide margin.
    EXPECT_NEAR(static_cast<double>(sys.count()), 50 + 1000, 120);
}

} // namespace
} // namespace kv
