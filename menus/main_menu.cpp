// The main menu and the pieces every menu screen shares. See main_menu.h.
//
// Sections: the layout; tabs; header pieces; the emblem; buttons; the back key; the room.
#include "menus/main_menu.h"
#include "core/ads.h"
#include "core/config.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include "core/save.h"
#include "menus/profile.h"
#include "menus/register.h"
#include <algorithm>
#include <stdexcept>

namespace kv {

namespace {

// ---- the layout ----

// The header band is drawn behind a screen's own pieces, the controls in front of them.
constexpr double kHeaderDepth = 900, kRuleDepth = 890, kControlDepth = -100;

constexpr Color kTabLabel{204, 204, 204};
// Applies to a tab whose room is not the current one; the tab of the current room gets 1.
constexpr double kTabAlphaAway = 0.5;

// The emblem's figures: icon and number 50 px left and right of its position; the nickname from
// 120 px right of it to the screen's edge.
constexpr double kFigureDX = 50, kFigureBoxW = 150, kFigureBoxH = 64;
// A screen coordinate, so drawNickname adds the view's x before using it in the room.
constexpr double kNicknameDX = 120, kNicknameRight = 1905;

constexpr const char* kButtonFont = "Fnt_B_menu";

// Paired by index with kTabKinds: entry i here is given to kind name i. The two lists must keep
// the same order and length, and the loop in registerMainMenu counts to that length.
const TabParams kTabs[] = {
    {"menu_buton_profil", room::Rm_Profil}, {"menu_buton_gorevler", room::Rm_Gorevler},
    {"menu_buton_modlar", room::Rm_Modlar}, {"menu_buton_market", room::Rm_Market},
    {"menu_buton_atolye", room::Rm_Atolye},
};
const char* const kTabKinds[] = {"Obj_B_profil", "Obj_B_gorevler", "Obj_B_modlar", "Obj_B_market",
                                 "Obj_B_atolye"};

// The fields are filled by position: sprite, image speed, label key, pressScaleDrawn, screenFixed.
// Those left out keep the defaults of MenuButtonLook, so this button stands still, has no label
// and loads no texts.
const MenuButtonLook kSettingsLook{"Sr_buton_ayarlar"};
const MenuButtonLook kGuideLook{"Sr_buton_viki"};
const MenuButtonLook kTrainingLook{"Sr_buton_egitimkampi", 1, "profil_egitimkampi"};
const MenuButtonLook kSupportLook{"Sr_buton_destekol", 1, "profil_destekol"};
// The last two values keep the picture at scale 1 during a press and hold the button to the
// screen, which matters in rooms wider than the view.
const MenuButtonLook kBackLook{"Sr_buton_geri", 0, nullptr, false, true};

FontId buttonFont(World& world) {
    return world.fonts().find(kButtonFont);
}

} // namespace

// ---- tabs ----

void MenuTab::create() {
    sprite_index = sprite("Sr_panelbuton");
    image_speed = 0;
    depth = kControlDepth;
    texts.load(world());
    fixWhereMade();
}

// The press is handled first, then the marking is worked out again from the current room. Asking
// for a room does not mark the tab by itself; odada turns 1 once roomNumber() is that room.
void MenuTab::step() {
    if (press.step(*this)) requestRoom(world(), params_.room);
    odada = world().roomNumber() == params_.room ? 1 : 0;
    image_index = odada;
    // The drawing of a frame takes the opacity that the frame before left; the first is opaque.
    drawnAlpha_ = alpha;
    // Must follow the copy into drawnAlpha_. For a tab away from its room, the first step copies 1
    // and then sets 0.5 here, so the 0.5 is drawn one frame later; the other way round the opaque
    // first frame would be lost.
    alpha = odada ? 1 : kTabAlphaAway;
}

void MenuTab::draw() {
    canvas().sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, colors::white,
                    drawnAlpha_);
    TextStyle style;
    style.color = kTabLabel;
    style.alpha = drawnAlpha_;
    style.xscale = image_xscale;
    style.yscale = image_yscale;
    // The box and the text style both take the tab's scale, so the label shrinks together with the
    // picture, unlike the label of a MenuButton.
    canvas().textInBox(buttonFont(world()),
                       spriteTextRoom(world().sprites().info(sprite_index), x, y, image_xscale, image_yscale),
                       texts.draw(params_.labelKey), style, BoxedText{.padding = 4});
}

// ---- header pieces ----

void HeaderPiece::create() {
    sprite_index = sprite(spriteName_);
    image_speed = 0;
    depth = depth_;
    fixWhereMade();
}

// ---- the emblem ----

void Obj_korvane::create() {
    sprite_index = sprite("Sr_korvane");
    image_speed = 0.9;
    depth = kControlDepth;
    ProgressFile progress(world());
    // A key with no text becomes "0", so the globals hold a drawable number even when the progress
    // file has none.
    const auto decoded = [&](ProgressKey key) {
        const std::string text = progress.numberText(key);
        return text.empty() ? std::string("0") : text;
    };
    g()[gl::toplamyildiz] = decoded(save::Allinpow);
    g()[gl::nukleermetal] = decoded(save::NSteel);
    progress.close();
    fixWhereMade();
}

// The rooms that show a figure return without drawing the emblem's own sprite; the others draw it
// through Instance::draw(), and the two gorev rooms add the nickname after it.
void Obj_korvane::draw() {
    switch (world().roomNumber()) {
    case room::Rm_Gorevler:
        drawFigure(sprite("Sr_kucukyildiz"), g().str(gl::toplamyildiz));
        return;
    case room::Rm_Market:
    case room::Rm_Atolye:
        drawFigure(sprite("Spr_Nukleermetal"), g().str(gl::nukleermetal));
        return;
    case room::gorev(1):
    case room::gorev(2):
        Instance::draw();
        drawNickname();
        return;
    default:
        Instance::draw();
    }
}

// With the emblem at x = 960 the icon stands at 910 and the text is centred at 1010, in a box from
// 935 to 1085 and 32 px above and below y.
void Obj_korvane::drawFigure(SpriteId icon, const std::string& text) {
    canvas().sprite(icon, 0, x - kFigureDX, y);
    TextStyle style;
    style.color = colors::label;
    const double cx = x + kFigureDX;
    canvas().textInBox(
        buttonFont(world()),
        TextBox{cx - kFigureBoxW / 2, y - kFigureBoxH / 2, cx + kFigureBoxW / 2, y + kFigureBoxH / 2}, text,
        style);
}

// Left-aligned, up to the screen's edge (a longer name shrinks).
void Obj_korvane::drawNickname() {
    // The global may not have been set yet; the name is then drawn as empty text.
    const std::string name = g().has(gl::nickname) ? g().str(gl::nickname) : std::string();
    TextStyle style;
    style.color = colors::label;
    // Both ends are room coordinates. With the view at x = 200 the right limit is 2105, which is
    // still 1905 on the screen.
    canvas().textFromLeft(buttonFont(world()), x + kNicknameDX, y, kNicknameRight + world().view().x, name,
                          style);
}

// ---- buttons ----

void MenuButton::create() {
    sprite_index = sprite(look_.spriteName);
    image_speed = look_.imageSpeed;
    depth = kControlDepth;
    if (look_.labelKey) texts.load(world());
    if (look_.screenFixed) fixWhereMade();
}

void MenuButton::step() {
    if (press.step(*this)) act();
}

void MenuButton::draw() {
    const double scale = look_.pressScaleDrawn ? image_xscale : 1;
    canvas().sprite(sprite_index, image_index, x, y, scale, scale);
    if (!look_.labelKey) return;
    TextStyle style;
    style.color = colors::white;
    // The box is taken without the press scale, which keeps the label at full size while the
    // picture under it shrinks.
    canvas().textInBox(buttonFont(world()), spriteTextRoom(world().sprites().info(sprite_index), x, y),
                       texts.draw(look_.labelKey), style, BoxedText{.padding = 4});
}

void RoomButton::act() {
    requestRoom(world(), room_);
}

B_destekol::B_destekol() : MenuButton(kSupportLook) {}

// Without a dialog service the press does nothing. Without a web service a yes is accepted but
// opens no page.
void B_destekol::act() {
    Dialogs* dialogs = services().dialogs;
    if (!dialogs) return;
    if (dialogs->question(texts.draw("profil_destekol_1"))) {
        if (Web* web = services().web) web->openUrl(gameOf(world()).config().get(setting::storeUrl));
    } else {
        dialogs->message(texts.draw("profil_destekol_2"));
    }
}

// ---- the back key ----

void Obj_Button_Cikis::create() {
    texts.load(world());
}

// With no dialog service the key is ignored, so the game is neither closed nor the room changed
// without an answer.
void Obj_Button_Cikis::keyRelease(Key key) {
    if (key != Key::Back) return;
    Dialogs* dialogs = services().dialogs;
    if (!dialogs) return;
    if (dialogs->question(texts.draw("buton_cikisyap")))
        world().endGame();
    else
        world().gotoRoom(room::Rm_Profil);
}

// ---- the room ----

namespace {

void mainMenuStarts(World& world) {
    reklamkontrol(world, "gecisyukle");
    pickMenuBackground(world);
}

// The kinds are looked up by name here, so they must have been registered before this room is
// built.
RoomDef mainMenuRoom(Game& game) {
    MenuScreen screen;
    screen.room = room::Rm_Profil;
    screen.starts = mainMenuStarts;
    KindTable& kinds = game.kinds();
    screen.pieces = {
        Placement{kinds.byName("Obj_Button_Ayarlar"), kSettingsButtonX, kSettingsButtonY},
        Placement{kinds.byName("Obj_Button_viki"), kGuideButtonX, kGuideButtonY},
        Placement{kinds.byName("B_egitimkampi"), kTrainingButtonX, kTrainingButtonY},
        Placement{kinds.byName("B_destekol"), kSupportButtonX, kSupportButtonY},
    };
    // The profile's pieces are appended after the list is assigned; the assignment above would
    // replace anything added earlier.
    for (const Placement& piece : profilePieces(kinds)) screen.pieces.push_back(piece);
    return menuScreenRoom(std::move(screen));
}

// Every kind of the menu screens' list must be known once all folders have given their kinds.
void checkMenuScreenKinds(Game& game) {
    // Stops at the first unknown name with an error that gives the list's file, the line and the
    // kind, in the form "file:12: unknown kind Name".
    for (const MenuScreenPiece& piece : game.menuScreenPieces())
        if (!game.kinds().find(piece.kind).valid())
            throw std::runtime_error(std::string(kMenuScreenFile) + ":" + std::to_string(piece.line) +
                                     ": unknown kind " + piece.kind);
}

} // namespace

void registerMainMenu(Game& game) {
    KindTable& kinds = game.kinds();
    for (int i = 0; i < 5; ++i) kinds.add<MenuTab>(kTabKinds[i], kTabs[i]);
    // A lower depth is drawn in front: the band at 900 lies behind the rule at 890, and both lie
    // behind the controls at -100.
    kinds.add<HeaderPiece>("Obj_P_header", "Sr_P_header", kHeaderDepth);
    kinds.add<HeaderPiece>("Obj_B_Baslik", "Sr_B_Baslik", kRuleDepth);
    kinds.add<Obj_korvane>("Obj_korvane");
    kinds.add<RoomButton>("Obj_Button_Ayarlar", kSettingsLook, room::Rm_Ayarlar);
    kinds.add<RoomButton>("Obj_Button_viki", kGuideLook, room::Rm_Egitimkampi);
    kinds.add<RoomButton>("B_egitimkampi", kTrainingLook, room::Rm_Egitimkampi);
    kinds.add<RoomButton>("Obj_Button_Geri_Profil", kBackLook, room::Rm_Profil);
    kinds.add<B_destekol>("B_destekol");
    kinds.add<Obj_Button_Cikis>("Obj_Button_Cikis");
}

// Separate from registerMainMenu because it needs the finished kind table. The check comes first,
// so a bad list throws before the room is added.
void registerMainMenuRoom(Game& game) {
    checkMenuScreenKinds(game);
    game.rooms().add(mainMenuRoom(game));
}

} // namespace kv
