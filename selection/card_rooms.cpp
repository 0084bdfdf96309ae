// The card rooms. The cards stand in a grid that reads left to right, top to bottom: missions 1 and
// 2 eight by four, the training mission five by two, mission 3 its two cards side by side. The top
// band holds the back button at the left and stays free at the right for the menus' emblem.
#include "selection/card_rooms.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/menu_screen.h"
#include "core/rooms.h"
#include <string>

namespace kv {

namespace {

// A grid of cards: columns, the distance between neighbouring card origins, and the centre of the
// grid's block of origins.
struct Grid {
    int columns;
    double stepX, stepY;
    double centreX, centreY;
};

// The grid's top row leaves the band above y 190 to the back button and the emblem.
constexpr Grid kGrids[kMissionCount] = {
    {5, 300, 300, 960, 650}, // 10 cards
    {8, 218, 214, 960, 662}, // 32 cards
    {8, 218, 214, 960, 662}, // 32 cards
    {2, 340, 0, 960, 640},   // 2 cards
};

void placeCards(MenuScreen& screen, Game& game, const Grid& grid, const std::vector<const LevelRow*>& cards) {
    const int count = static_cast<int>(cards.size());
    const int rows = (count + grid.columns - 1) / grid.columns;
    const double left = grid.centreX - grid.stepX * (grid.columns - 1) / 2;
    const double top = grid.centreY - grid.stepY * (rows - 1) / 2;
    for (int i = 0; i < count; ++i) {
        const double x = left + grid.stepX * (i % grid.columns);
        const double y = top + grid.stepY * (i / grid.columns);
        screen.pieces.push_back(Placement{game.kinds().byName(cards[i]->kindName), x, y});
    }
}

RoomDef cardRoom(Game& game, int mission, const std::vector<const LevelRow*>& cards) {
    MenuScreen screen;
    screen.room = room::gorev(mission);
    screen.background = "Sr_gorev_arkaplan";
    screen.pieces.push_back(
        Placement{game.kinds().byName("Obj_Button_Geri_Gorevler"), kBackButtonX, kBackButtonY});
    placeCards(screen, game, kGrids[mission], cards);
    return menuScreenRoom(std::move(screen));
}

} // namespace

void Obj_Button_Geri_Gorevler::create() {
    press.bas = 0;
    sprite_index = sprite("Sr_buton_geri");
    image_speed = 0;
}

void Obj_Button_Geri_Gorevler::step() {
    if (press.step(*this)) requestRoom(world(), room::Rm_Gorevler);
}

void registerBackButton(Game& game) {
    game.kinds().add<Obj_Button_Geri_Gorevler>("Obj_Button_Geri_Gorevler");
}

void registerCardRooms(Game& game, const LevelTable& table) {
    for (int mission = 0; mission < kMissionCount; ++mission)
        game.rooms().add(cardRoom(game, mission, table.mission(mission)));
}

} // namespace kv
