// The battle HUD: the reader of battle/hud.txt, the registration of one kind per row with the
// class of its role, the common HUD piece and the stand-in of the power pads.
#include "battle/hud.h"
#include "battle/base.h"
#include "battle/deployment.h"
#include "battle/pad_panel.h"
#include "battle/pause.h"
#include "battle/pickups.h"
#include "battle/powers.h"
#include "battle/register.h"
#include "battle/waves.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "engine/data_lines.h"
#include "engine/value.h"
#include <cmath>
#include <set>

namespace kv {

namespace {

struct RoleName {
    const char* name;
    HudRole role;
};

// A new role needs an entry here as well as a case in `addHudKind`. Without the entry its word is
// refused while the table is parsed; without the case the registration ends in the logic error.
constexpr RoleName kRoles[] = {
    {"picture", HudRole::Picture},
    {"pause_restart", HudRole::PauseRestart},
    {"pause_main_menu", HudRole::PauseMainMenu},
    {"quick_settings", HudRole::QuickSettings},
    {"quick_switch", HudRole::QuickSwitch},
    {"pause_button", HudRole::PauseButton},
    {"end_button", HudRole::EndButton},
    {"wave_indicator", HudRole::WaveIndicator},
    {"next_wave", HudRole::NextWave},
    {"base_health", HudRole::BaseHealth},
    {"unit_pad", HudRole::UnitPad},
    {"power_pad", HudRole::PowerPad},
    {"trash_can", HudRole::TrashCan},
    {"pad_panel", HudRole::PadPanel},
    {"pad_toggle", HudRole::PadToggle},
    {"gold_indicator", HudRole::GoldIndicator},
};

HudRole roleNamed(std::string_view name) {
    for (const RoleName& r : kRoles)
        if (name == r.name) return r.role;
    throw LineError{"unknown HUD role '" + std::string(name) + "'"};
}

// `what` names the field in the message, so a y of "abc" is reported as: bad y 'abc'.
double number(std::string_view token, const char* what) {
    double v = 0;
    if (!parseNumber(token, v)) throw LineError{"bad " + std::string(what) + " '" + std::string(token) + "'"};
    return v;
}

// For classes whose constructor takes the look alone. Roles that need more, such as an action or
// an offer, call `kinds.add` themselves.
template <class T> Kind addPiece(KindTable& kinds, const HudRow& row) {
    return kinds.add<T>(row.name, row.look);
}

// The row's name becomes the kind's name. A `LineError` thrown in here carries only the message;
// `registerHudKinds` catches it and puts the file and the piece in front.
Kind addHudKind(KindTable& kinds, const HudRow& row) {
    switch (row.role) {
    case HudRole::Picture:
        return addPiece<ScreenPicture>(kinds, row);
    case HudRole::PauseRestart:
        return kinds.add<PauseMenuButton>(row.name, row.look, PauseMenuButton::Action::Restart);
    case HudRole::PauseMainMenu:
        return kinds.add<PauseMenuButton>(row.name, row.look, PauseMenuButton::Action::MainMenu);
    case HudRole::QuickSettings:
        return addPiece<Obj_ayartablosu_hizli>(kinds, row);
    case HudRole::QuickSwitch:
        // The parameters are found by the row's name, not by a `key=value` word, so renaming such
        // a row in the table also means renaming its entry in the lookup.
        if (const QuickSwitchParams* p = quickSwitchParams(row.name))
            return kinds.add<QuickSwitch>(row.name, row.look, p);
        throw LineError{"no quick switch of that name"};
    case HudRole::PauseButton:
        return addPiece<Obj_Button_Durdur>(kinds, row);
    case HudRole::EndButton:
        return addPiece<Obj_Button_Onay>(kinds, row);
    case HudRole::WaveIndicator:
        return addPiece<Obj_Dalga>(kinds, row);
    case HudRole::NextWave:
        return addPiece<Obj_Button_SonrakiDalga>(kinds, row);
    case HudRole::BaseHealth:
        return addPiece<Obj_Panel_oyunfooter>(kinds, row);
    case HudRole::UnitPad:
        return kinds.add<UnitPad>(row.name, row.look, padOfferOf(row));
    case HudRole::PowerPad:
        return kinds.add<PowerPad>(row.name, row.look, powerOfferOf(row));
    case HudRole::TrashCan:
        return addPiece<Obj_Copkovasi>(kinds, row);
    case HudRole::PadPanel:
        return addPiece<Obj_Panel_CPad>(kinds, row);
    case HudRole::PadToggle:
        return addPiece<Obj_Button_Keypadgizle>(kinds, row);
    case HudRole::GoldIndicator:
        return addPiece<Obj_Altin_gosterge>(kinds, row);
    }
    throw std::logic_error("HUD role without a class");
}

} // namespace

// Rows keep the order of the file. The set of names spans the whole text, so a repeated name is
// refused however far apart the two lines stand.
HudTable parseHudTable(std::string_view text, std::string_view fileName) {
    HudTable table;
    std::set<std::string> names;
    forEachDataLine(text, fileName, [&](const std::vector<std::string_view>& t, int) {
        // The look is made of the words from the fifth on that hold no '='. They may stand between
        // parameters: `Sr_x a=b 2` gives sprite Sr_x, frame 2 and the parameter a.
        std::vector<std::string_view> look;
        for (std::size_t i = 4; i < t.size(); ++i)
            if (t[i].find('=') == std::string_view::npos) look.push_back(t[i]);
        // The last test refuses a line whose fifth word is a parameter: with `a=b Sr_x` the first
        // look word is Sr_x but the fifth word is a=b. The emptiness test has to come before it,
        // because it reads `look[0]`.
        if (t.size() < 5 || look.size() > 3 || look.empty() || look[0] != t[4])
            throw LineError{"expected: kind x y role sprite [frame [xscale]] [key=value ...]"};
        HudRow row;
        row.name = std::string(t[0]);
        if (!names.insert(row.name).second) throw LineError{"HUD piece listed twice: " + row.name};
        row.x = number(t[1], "x");
        row.y = number(t[2], "y");
        row.role = roleNamed(t[3]);
        row.look.sprite = std::string(look[0]);
        // An absent frame or scale keeps the default of `HudLook`, 0 and 1. A scale can only be
        // given after a frame.
        if (look.size() > 1) row.look.frame = number(look[1], "frame");
        if (look.size() > 2) row.look.xscale = number(look[2], "xscale");
        // Starts after the sprite, which the check above has placed in the fifth word. The split
        // is at the first '=', so `a=b=c` gives key a with value b=c, while `=b` and `a=` are
        // refused.
        for (std::size_t i = 5; i < t.size(); ++i) {
            const std::size_t eq = t[i].find('=');
            if (eq == std::string_view::npos) continue;
            if (eq == 0 || eq + 1 == t[i].size())
                throw LineError{"bad parameter '" + std::string(t[i]) + "'"};
            row.params.emplace_back(std::string(t[i].substr(0, eq)), std::string(t[i].substr(eq + 1)));
        }
        table.push_back(std::move(row));
    });
    return table;
}

// The game's sprites must be loaded before this runs, since each row's sprite is looked up here.
// The table is written to only in this function, to fill in the kinds; callers share it as const.
std::shared_ptr<const HudTable> registerHudKinds(Game& game) {
    const std::string file = joinPath(game.options().assetsDir, "battle/hud.txt");
    auto table = std::make_shared<HudTable>(parseHudTable(readDataFile(file, "the battle HUD"), file));
    for (HudRow& row : *table) {
        if (game.sprites().find(row.look.sprite) == noSprite)
            throw std::runtime_error(file + ": " + row.name + ": unknown sprite " + row.look.sprite);
        // Only the two pad roles are given the whole row when their kind is made. Parameters on
        // another role would go unread, so they stop the start instead.
        if (row.role != HudRole::UnitPad && row.role != HudRole::PowerPad && !row.params.empty())
            throw std::runtime_error(file + ": " + row.name + ": this role takes no parameters");
        try {
            row.kind = addHudKind(game.kinds(), row);
        } catch (const LineError& e) {
            throw std::runtime_error(file + ": " + row.name + ": " + e.what);
        }
    }
    return table;
}

// With a repeated key the first one wins. The pointer leads into `params`, so it holds only while
// the row lives and its parameters are not changed.
const std::string* HudRow::param(std::string_view key) const {
    for (const auto& [k, v] : params)
        if (k == key) return &v;
    return nullptr;
}

// The edge itself is outside: around cx = 100 with a reach of 40, a press at x = 139 counts and
// one at x = 140 does not.
bool inSquare(double px, double py, double cx, double cy, double reach) {
    return std::abs(px - cx) < reach && std::abs(py - cy) < reach;
}

// Meant to be called from a piece's `create`. An empty sprite name leaves `sprite_index` as it
// was, while frame and scale are set in either case.
void HudPiece::takeHudPlace() {
    fixWhereMade(); // where the camera made it
    if (!look_.sprite.empty()) sprite_index = sprite(look_.sprite);
    image_index = look_.frame;
    image_xscale = look_.xscale;
}

void ScreenPicture::create() {
    takeHudPlace();
    // Holds the picture on the frame its row chose instead of letting it animate.
    image_speed = 0;
}

// Draws at the offsets within the view rather than at x and y, which are places on the map.
void ScreenPicture::drawGui() {
    canvas().sprite(sprite_index, image_index, view_offset_x, view_offset_y, image_xscale, image_yscale,
                    image_angle, image_blend, image_alpha);
}

} // namespace kv
