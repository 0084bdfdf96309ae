// What a backend draws itself: the dialogs over the frozen, dimmed last frame (the message and
// yes/no panels and the leaderboard view, with their buttons, and the rules of how a player answers
// one: a button tapped, Enter, the back key) and the ad banner's placeholder. The desktop and the browser run
// them in nested loops of their own; the look and the answers are the same on both.
#pragma once
#include "engine/canvas.h"
#include "engine/sprites.h"
#include "platform/headless/stand_ins.h"
#include <functional>
#include <string>
#include <vector>

namespace kv::headless {

// How dark the veil over the frozen frame is.
constexpr double kDialogDim = 0.6;

struct DialogButton {
    double x, y;
    std::string label;
};

struct DialogModal {
    std::vector<DialogButton> buttons;
    int onEnter = 0, onEscape = 0; // the answers of Enter and of the back key
    bool anyTapCloses = false;
    std::function<void(Canvas&)> drawContent;
};

// Draws modals with the game's dialog art (or plain panels where the art is missing).
class DialogPainter {
  public:
    DialogPainter(const SpriteTable& sprites, const FontTable& fonts) : sprites_(sprites), fonts_(fonts) {}
    DialogModal message(const std::string& text) const;
    DialogModal question(const std::string& text) const; // answer 0 is yes
    DialogModal boards(const std::vector<BoardScore>& scores) const;
    // The ad banner's placeholder where the stand-in's banner stands (nothing when none does).
    void drawBanner(Canvas& canvas, const StandInAds& ads) const;
    // The veil, the modal's content and its buttons (the one being pressed shown pressed, -1 none),
    // in display space, over whatever the canvas shows.
    void draw(Canvas& canvas, const DialogModal& modal, int pressed) const;

  private:
    void drawButton(Canvas& canvas, const DialogButton& b, bool pressed) const;
    void drawDialog(Canvas& canvas, const std::string& text) const;
    void drawBoards(Canvas& canvas, const std::vector<BoardScore>& scores) const;
    const SpriteTable& sprites_;
    const FontTable& fonts_;
};

// Follows the player's input while a modal is open until it is answered. Keys and taps count only
// when they also began inside the modal, so the release of the tap or key that opened it does not
// answer it.
class ModalAnswer {
  public:
    explicit ModalAnswer(const DialogModal& modal) : modal_(modal) {}
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void enterDown() { enterDown_ = true; }
    void enterUp();
    void backDown() { backDown_ = true; }
    void backUp();
    // Ends it as the back key would (the window closed, the page going away).
    void cancel() { answer_ = modal_.onEscape; }
    bool answered() const { return answer_ >= 0; }
    int answer() const { return answer_; }
    // The button drawn pressed (-1 none); true once after it changed, so the modal is drawn again.
    int shownPressed() const { return shown_; }
    bool takeChanged();

  private:
    int buttonAt(double x, double y) const;
    void show(double x, double y);
    const DialogModal& modal_;
    bool enterDown_ = false, backDown_ = false, tapping_ = false;
    int pressed_ = -1, shown_ = -1, answer_ = -1;
    bool changed_ = false;
};

} // namespace kv::headless
