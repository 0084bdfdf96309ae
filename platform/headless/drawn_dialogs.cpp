// The game-drawn dialogs: panels, buttons, the leaderboard table, and how a modal is answered.
#include "platform/headless/drawn_dialogs.h"
#include "engine/value.h"
#include "platform/headless/text_wrap.h"
#include <cmath>

namespace kv::headless {

namespace {

constexpr Color kPanelTop{42, 59, 54};
constexpr Color kPanelBottom{20, 32, 29};

// Dialog panel (centred on the display): text area and button row, from the panel art's layout.
constexpr double kDialogW = 1100, kDialogH = 520;
// The display is taken as 1920 x 1080 with its centre at 960, 540, so the dialog spans 410 to 1510
// across and 280 to 800 down.
constexpr double kDialogLeft = 960 - kDialogW / 2, kDialogTop = 540 - kDialogH / 2;
constexpr double kDialogTitleY = 540 - 204;
constexpr double kDialogTextLeft = kDialogLeft + 26, kDialogTextRight = kDialogLeft + 1066;
constexpr double kDialogTextTop = kDialogTop + 116;
// The button centre comes to y = 706, so a button covers 651 to 761, inside the panel's lower edge
// at 800.
constexpr double kButtonY = kDialogTop + 486 - 60;
constexpr double kButtonHalfW = 150, kButtonHalfH = 55;
// Ends the text 10 above the buttons' top edge, at 641. With the top at 396 this leaves 245 for
// the body text.
constexpr double kDialogTextBottom = kButtonY - kButtonHalfH - 10;

// Leaderboard panel: title band and table well.
constexpr double kBoardsW = 1500, kBoardsH = 900;
constexpr double kBoardsTitleY = 540 - 384;
constexpr double kWellLeft = 960 - kBoardsW / 2 + 44, kWellRight = 960 - kBoardsW / 2 + 1456;
constexpr double kWellTop = 540 - kBoardsH / 2 + 150, kWellBottom = 540 - kBoardsH / 2 + 844;

// The panel's picture centred on the display, or where the picture is missing, a framed w x h box.
void drawPanel(Canvas& canvas, SpriteId panel, double w, double h) {
    // The picture is drawn at its own size; w and h shape only the framed box.
    if (panel != noSprite) {
        canvas.sprite(panel, 0, 960, 540);
        return;
    }
    const double left = 960 - w / 2, top = 540 - h / 2;
    canvas.fillRect(left, top, left + w, top + h, kPanelTop, kPanelTop, kPanelBottom, kPanelBottom, 1);
    canvas.outlineRect(left, top, left + w, top + h, colors::label, 1, 3);
}

} // namespace

// ---- what the modals are ----

DialogModal DialogPainter::message(const std::string& text) const {
    // The drawing callback holds its own copy of the text but a bare pointer to this painter, so
    // the painter must outlive the modal. The same goes for the other two kinds.
    DialogModal m;
    m.buttons = {{960, kButtonY, "OK"}};
    // With a single button, Enter and the back key both give the same answer as tapping it.
    m.onEnter = m.onEscape = 0;
    m.drawContent = [this, text](Canvas& canvas) { drawDialog(canvas, text); };
    return m;
}

DialogModal DialogPainter::question(const std::string& text) const {
    DialogModal m;
    // The order in this list is the answer: index 0 is Yes, index 1 is No. The boxes span 620 to
    // 920 and 1000 to 1300, so they never overlap.
    m.buttons = {{960 - 190, kButtonY, "Yes"}, {960 + 190, kButtonY, "No"}};
    m.onEnter = 0;
    m.onEscape = 1;
    m.drawContent = [this, text](Canvas& canvas) { drawDialog(canvas, text); };
    return m;
}

DialogModal DialogPainter::boards(const std::vector<BoardScore>& scores) const {
    DialogModal m;
    // There are no buttons to hit here, so a tap gives answer 0, the same as the default answers
    // of both keys.
    m.anyTapCloses = true;
    m.drawContent = [this, scores](Canvas& canvas) { drawBoards(canvas, scores); };
    return m;
}

// ---- drawing ----

void DialogPainter::drawBanner(Canvas& canvas, const StandInAds& ads) const {
    if (!ads.bannerShown) return;
    canvas.setTransform(0, 0, 1);
    canvas.setBlend(Blend::Normal);
    const SpriteId banner = sprites_.find("Spr_Banner_placeholder");
    if (banner != noSprite)
        canvas.sprite(banner, 0, ads.bannerX, ads.bannerY);
    else
        canvas.outlineRect(ads.bannerX, ads.bannerY, ads.bannerX + 1020, ads.bannerY + 160, colors::label,
                           0.6, 2);
}

void DialogPainter::draw(Canvas& canvas, const DialogModal& modal, int pressed) const {
    // The veil and the panels use fixed display coordinates, so a transform or blend still set on
    // the canvas must be cleared first.
    canvas.setTransform(0, 0, 1);
    canvas.setBlend(Blend::Normal);
    // The order matters: the veil goes under the content, and the buttons come last so that the
    // panel does not cover them.
    canvas.fillRect(0, 0, 1920, 1080, colors::black, kDialogDim);
    if (modal.drawContent) modal.drawContent(canvas);
    for (std::size_t i = 0; i < modal.buttons.size(); ++i)
        drawButton(canvas, modal.buttons[i], static_cast<int>(i) == pressed);
}

void DialogPainter::drawButton(Canvas& canvas, const DialogButton& b, bool pressed) const {
    const SpriteId art = sprites_.find("Spr_Dialog_button");
    const double sink = pressed ? 1 : 0;
    if (art != noSprite) {
        canvas.sprite(art, pressed ? 1 : 0, b.x, b.y);
    } else {
        canvas.fillRect(b.x - kButtonHalfW, b.y - kButtonHalfH, b.x + kButtonHalfW, b.y + kButtonHalfH,
                        pressed ? kPanelBottom : kPanelTop, pressed ? kPanelTop : kPanelBottom,
                        pressed ? kPanelTop : kPanelBottom, pressed ? kPanelBottom : kPanelTop, 1);
        canvas.outlineRect(b.x - kButtonHalfW, b.y - kButtonHalfH, b.x + kButtonHalfW, b.y + kButtonHalfH,
                           colors::label, 1, 3);
    }
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Middle;
    style.color = colors::white;
    // The label shifts by 3 and 4 with the pressed look, so it seems to sink with the button.
    canvas.text(fonts_.find("Fnt_system"), b.x + 3 * sink, b.y + 4 * sink, b.label, style);
}

void DialogPainter::drawDialog(Canvas& canvas, const std::string& text) const {
    drawPanel(canvas, sprites_.find("Spr_Dialog_panel"), kDialogW, kDialogH);
    const FontId font = fonts_.find("Fnt_system");
    TextStyle title;
    title.halign = HAlign::Center;
    title.valign = VAlign::Middle;
    title.color = colors::label;
    canvas.text(font, 960, kDialogTitleY, "Korvane", title);

    // The text area is 1040 wide; keeping 20 back leaves lines of at most 1020 to wrap to.
    const double areaWidth = kDialogTextRight - kDialogTextLeft - 20;
    // Widths are measured in the font that draws the text, at full size, before any shrinking.
    const std::vector<std::string> lines =
        wrapText(text, areaWidth, [&](std::string_view s) { return canvas.textWidth(font, s); });
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    // A text too long for the area is drawn smaller rather than over the buttons.
    const double height = canvas.textHeight(font, joined), room = kDialogTextBottom - kDialogTextTop;
    TextStyle body;
    body.halign = HAlign::Center;
    body.valign = VAlign::Middle;
    // Both axes shrink together, so the line breaks chosen above still fit: a text 490 high in the
    // room of 245 is drawn at half size. Shorter texts are never enlarged.
    body.xscale = body.yscale = height > room ? room / height : 1;
    canvas.text(font, 960, (kDialogTextTop + kDialogTextBottom) / 2, joined, body);
}

void DialogPainter::drawBoards(Canvas& canvas, const std::vector<BoardScore>& scores) const {
    drawPanel(canvas, sprites_.find("Spr_Overlay_panel"), kBoardsW, kBoardsH);
    const FontId font = fonts_.find("Fnt_system");
    TextStyle style;
    style.halign = HAlign::Center;
    style.valign = VAlign::Middle;
    style.color = colors::label;
    canvas.text(font, 960, kBoardsTitleY, "Leaderboards", style);
    style.color = colors::white;
    if (scores.empty()) {
        canvas.text(font, 960, (kWellTop + kWellBottom) / 2, "No scores yet", style);
        return;
    }
    const double rowHeight = 52;
    double y = kWellTop + 20 + rowHeight / 2;
    for (const BoardScore& s : scores) {
        // Rows that would come within 10 of the well's lower edge are dropped, not scrolled.
        // Centres run from 286 in steps of 52, so twelve rows fit, the last at 858; scores past
        // that are not shown.
        if (y + rowHeight / 2 > kWellBottom - 10) break;
        style.halign = HAlign::Left;
        canvas.text(font, kWellLeft + 36, y, s.board, style);
        style.halign = HAlign::Right;
        canvas.text(font, kWellRight - 36, y, numberText(s.best), style);
        y += rowHeight;
    }
}

// ---- answering ----

int ModalAnswer::buttonAt(double x, double y) const {
    // The hit box is the 300 x 110 button size with its edges included, whatever size the button's
    // picture has. The index returned doubles as the modal's answer.
    for (std::size_t i = 0; i < modal_.buttons.size(); ++i) {
        const DialogButton& b = modal_.buttons[i];
        if (std::abs(x - b.x) <= kButtonHalfW && std::abs(y - b.y) <= kButtonHalfH)
            return static_cast<int>(i);
    }
    return -1;
}

void ModalAnswer::show(double x, double y) {
    // A held button looks pressed only while the pointer is over it: sliding off releases the
    // look, and sliding back restores it.
    const int shown = tapping_ && pressed_ >= 0 && buttonAt(x, y) == pressed_ ? pressed_ : -1;
    // Moves that leave the look as it was do not raise the flag, so they ask for no redraw.
    if (shown != shown_) shown_ = shown, changed_ = true;
}

void ModalAnswer::pointerDown(double x, double y) {
    if (answered()) return;
    // The first press fixes the button for the whole tap; a second press before the release cannot
    // switch it. A press beside the buttons is kept as -1, so sliding onto a button and letting go
    // answers nothing.
    if (!tapping_) {
        tapping_ = true;
        pressed_ = buttonAt(x, y);
    }
    show(x, y);
}

void ModalAnswer::pointerMove(double x, double y) {
    if (!answered()) show(x, y);
}

void ModalAnswer::pointerUp(double x, double y) {
    if (answered()) return;
    if (tapping_) {
        tapping_ = false;
        // This comes before the button test because such a modal closes even when the press hit no
        // button.
        if (modal_.anyTapCloses)
            answer_ = 0;
        else if (pressed_ >= 0 && buttonAt(x, y) == pressed_)
            answer_ = pressed_;
        // Cleared only after the comparison above has used it; the show call below then puts the
        // button back to its unpressed look, even when this release gave the answer.
        pressed_ = -1;
    }
    show(x, y);
}

void ModalAnswer::enterUp() {
    // An answer already given stands, so a late key release cannot replace it.
    if (enterDown_ && !answered()) answer_ = modal_.onEnter;
}

void ModalAnswer::backUp() {
    if (backDown_ && !answered()) answer_ = modal_.onEscape;
}

// Reading the flag clears it, so one caller should own the redraw. It starts out false, so the
// first drawing of the modal must not wait for it.
bool ModalAnswer::takeChanged() {
    const bool was = changed_;
    changed_ = false;
    return was;
}

} // namespace kv::headless
