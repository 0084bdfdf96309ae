// The level-end screen `Rm_Bolumsonu` (room 12): besides the level end's controller and its
// experience bar, a star slot with the mission and level captions, three stars, three panels that
// open and four buttons that grow in. The pieces reveal themselves one after another: each waits,
// in its own step, for a flag of the pieces before it (`RevealPiece`). The buttons lead to the
// mission list, share a text, replay the level or start the next one; the last two create an
// invisible level card that starts its level at once (core/card_start.h).
#pragma once
#include "core/press_button.h"
#include "core/strings.h"
#include "engine/world.h"
#include <string>
#include <vector>

namespace kv {

// What a piece of the chain waits for in another: that it is placed, or that it no longer hides.
enum class Awaited { Placed, Shown };
struct AwaitedPiece {
    const char* kind;
    Awaited what;
};

// A piece of the reveal chain. Its turn has come once every awaited piece (the first instance of
// its kind) has done its part; an awaited piece that is not in the room never does.
class RevealPiece : public Instance {
  public:
    int yerlestirildi = 0; // placed
    int gizli = 0;         // hidden (the panels, until they have opened)

  protected:
    explicit RevealPiece(std::vector<AwaitedPiece> awaits) : awaits_(std::move(awaits)) {}
    bool turnHasCome() const;
    // Down by `kRevealSlide` a frame while y is at most `limit`; true once past it.
    bool slideDownPast(double limit);
    // Up by `kRevealSlide` a frame while y is at least `limit`; true once past it.
    bool slideUpPast(double limit);

  private:
    std::vector<AwaitedPiece> awaits_;
};

inline constexpr double kRevealSlide = 40; // px a frame

// `Obj_YildizYuvasi`: slides down and, once placed, writes "MISSION: m" and "SECTION: l" on the
// two caption plates at its sides.
class Obj_YildizYuvasi : public RevealPiece {
  public:
    Obj_YildizYuvasi() : RevealPiece({}) {}
    int bolumno = 0; // the level number, taken at creation
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;

  private:
    void drawCaption(double cx, double cy, const std::string& text);
    SpriteId plate_ = noSprite;
};

// `Obj_Yildiz_1` to `_3`: an earned star slides into the slot after the star before it.
struct StarParams {
    int number;      // 1 to 3: earned when `yildiz` is at least this
    double limit;    // slides while its y is at most this
    bool placesFlag; // the last star sets no flag
    double startX;   // where it waits, out of sight
    double startY;
    std::vector<AwaitedPiece> awaits;
    bool up = false; // slides up (and waits below) instead of down
};

class EndStar : public RevealPiece {
  public:
    explicit EndStar(StarParams p) : RevealPiece(p.awaits), params_(std::move(p)) {}
    int kayacak = 0; // earned, the slide still to come

    void create() override;
    void step() override;
    const StarParams& params() const { return params_; }

  private:
    StarParams params_;
};

// `Obj_OyunsonuPanel` to `_3`: shows frame 0, then plays its opening at its own speed and stops on
// the first frame whose index is 19 (or its own last frame) or more: no longer hidden, placed.
inline constexpr double kPanelLastFrame = 19;

struct PanelParams {
    const char* spriteName;
    double openingSpeed; // sprite frames a frame
    double x, y;
    std::vector<AwaitedPiece> awaits;
    double lastFrame = kPanelLastFrame; // stops on the first frame whose index is at least this
};

class EndPanel : public RevealPiece {
  public:
    explicit EndPanel(PanelParams p) : RevealPiece(p.awaits), params_(std::move(p)) {}
    void create() override;
    bool opened() const { return image_index >= params_.lastFrame; }
    void step() override;
    const PanelParams& params() const { return params_; }

  private:
    PanelParams params_;
    bool opening_ = false;
};

// The four buttons: they grow in from scale 0 by 0.1 a frame and, once placed, are press buttons
// that act on a release over them.
class EndButton : public RevealPiece {
  public:
    PressButton press; // `bas` is press.bas
    int buyudu = 0;    // grown in

    void step() override;

  protected:
    EndButton(const char* spriteName, std::vector<AwaitedPiece> awaits)
        : RevealPiece(std::move(awaits)), spriteName_(spriteName) {}
    void create() override;
    virtual void act() = 0;

  private:
    const char* spriteName_;
};

// Back to the mission list.
class Obj_Button_AnaMenu : public EndButton {
  public:
    Obj_Button_AnaMenu();

  protected:
    void act() override;
};

// Hands the share text, built once at creation in the button's language, to the share sheet.
class Obj_Button_Paylas : public EndButton {
  public:
    Obj_Button_Paylas();
    std::string paylasmetni; // the share text
    void create() override;

  protected:
    void act() override;
};

// The share text of a level end, piece by piece: the nickname, the mission and level numbers, the
// ammunition spent, the enemies killed, the success rate and the store page.
std::string levelEndShareText(World& world, const Texts& texts, double basariorani);

// Plays the level again through an invisible card of the kind in `gorevkutusu`.
class Obj_Button_YenidenOyna : public EndButton {
  public:
    Obj_Button_YenidenOyna();

  protected:
    void act() override;
};

// Starts the next level through a card of the kind in `sonrakibolumkutusu`, when this result or
// an earlier one on the level earned a star (frame 1); otherwise it shows frame 0 and does nothing.
// The last level of a mission without a next one has no such button.
class Obj_Button_SonrakiGorev : public EndButton {
  public:
    Obj_Button_SonrakiGorev();
    int etkin = 0; // enabled
    void create() override;

  protected:
    void act() override;
};

} // namespace kv
