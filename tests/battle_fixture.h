// A small battle room of the tests' own, built in the harness: one straight enemy path (and a second
// one beside it) ending on the base, a wave controller at the path's start, the console line, and
// the three HUD pieces the camera would create (panel, wave indicator, next-wave button) at their
// places in the view. The level parameters and switches are globals, set as the level loader and a
// level card would. frames() records every console line and the first frame of every enemy.
//
//     test::BattleRoom b({.waves = 1, .perWave = 3});
//     b.frames(100);
//     EXPECT_EQ(b.enemyFrames.front(), 86);
#pragma once
#include "battle/enemy.h"
#include "battle/hud.h"
#include "battle/units.h"
#include "core/data_files.h"
#include "core/game.h"
#include "core/save.h"
#include "tests/battle_level.h"
#include "tests/harness.h"
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace kv::test {

constexpr int kBattleRoom = 90;
constexpr int kBattlePath = 90, kBattlePath2 = 91;
// The path runs from x 200 to 1400 at y 540, the second one 200 px lower up to the base's side;
// the base stands at the end of the first.
constexpr double kPathStartX = 200, kPathEndX = 1400, kPathY = 540, kPath2Y = 740;

struct BattleLevel {
    int waves = 1;
    int perWave = 3;
    double zorluk = 0.01;
    int level = 1;                    // `gidilenbolum`
    std::string mission = "Straiech"; // `oynanangorev`
    bool endless = false;             // `oyunmodu_sonsuzluk`
    int paths = 1;                    // enabled path slots
    std::string startTime = "0";      // "Oyun_bzamani"; "" leaves the key out
    std::string console = "acik";     // "Oyun_konsol"
    bool autoWaves = false;           // `ayarlar_otodalga`
    bool healthBars = true;           // `ayarlar_oyun_dusmancanbari`
    bool effects = false;             // `ayarlar_performans_gorselefektler`
    bool vest = false;                // `esya_celikyelek`
    bool magnet = false;              // `esya_miknatis`
    bool charm = false;               // `esya_sanscekici`
    bool ignitionKey = false;         // `esya_kontak`
    bool canister = false;            // `esya_yakitbidonu`
    double gold = 1000;               // `altin`
    // The whole HUD of the table (pads, trash can, gold indicator, pause button ...) and the room's
    // systems (placement, powers, item slots), as a battle room has them; otherwise only the panel,
    // the wave indicator and the next-wave button.
    bool fight = false;
    bool draw = false;   // record draw calls
    bool camera = false; // a room larger than the view, whose camera makes the HUD
    std::uint64_t seed = 1;
};

struct ConsoleMessage {
    int frame = 0;
    std::string text;
    Color color;
};

class BattleRoom {
  public:
    explicit BattleRoom(BattleLevel level = {}) : h(options(level)) {
        h.frames(1); // the loader has made the fader and the sound controller
        if (level.startTime.empty() == false)
            h.writeIni(kSettingsFileName, "ayarlar", "Oyun_bzamani", level.startTime);
        h.writeIni(kSettingsFileName, "ayarlar", "Oyun_konsol", level.console);
        addPaths();
        addRoom(level.camera, level.fight);
        setGlobals(level);
        h.world().gotoRoom(kBattleRoom);
        h.frames(1);
    }

    // Frames in the battle room; `frame` counts them from 1. Console lines and new enemies are
    // noted as they come.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            h.game.console = ConsoleLine{};
            h.frames(1);
            ++frame;
            if (!h.game.console.text.empty())
                messages.push_back({frame, h.game.console.text, h.game.console.color});
            for (Instance* in : h.world().instances())
                if (!in->destroyed() && in->kindName() == "Obj_Dusman1" && seen_.insert(in->serial()).second)
                    enemyFrames.push_back(frame);
        }
    }
    // Frames until `done` holds (checked before each); false after `limit`.
    bool framesUntil(const std::function<bool()>& done, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }
    // A tap whose console lines are noted: press, one frame, release, one frame.
    void tap(double x, double y) {
        h.press(x, y);
        frames(1);
        h.release();
        frames(1);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const ConsoleMessage& m : messages) t.push_back(m.text);
        return t;
    }
    template <class T> T* first() { return h.world().first<T>(); }
    World& world() { return h.world(); }
    Globals& g() { return h.globals(); }

    Harness h;
    int frame = 0;
    std::vector<ConsoleMessage> messages;
    std::vector<int> enemyFrames;

  private:
    static HarnessOptions options(const BattleLevel& level) {
        HarnessOptions o = normalStart();
        o.seed = level.seed;
        o.draw = level.draw;
        return o;
    }
    void addPaths() {
        h.game.paths().set(kBattlePath, Path({{kPathStartX, kPathY}, {kPathEndX, kPathY}}));
        h.game.paths().set(kBattlePath2,
                           Path({{kPathStartX, kPath2Y}, {kPathEndX, kPath2Y}, {kPathEndX, kPathY}}));
    }
    void addRoom(bool camera, bool fight) {
        KindTable& k = h.game.kinds();
        RoomDef room;
        room.number = kBattleRoom;
        room.name = "Rm_Test_Savas";
        room.width = camera ? 2400 : 1920;
        room.height = camera ? 1350 : 1080;
        room.placed = {{k.byName("Obj_Konsol_Oyun"), 0, 0},
                       {k.byName("Obj_Kontrol_Dalga"), 100, kPathY},
                       {k.byName("Obj_Base"), kPathEndX, kPathY}};
        if (fight || camera)
            for (const char* name : {"Obj_Sistem_Konuslandirma", "Obj_Sistem_Ozelguc", "Obj_Ozelesyalar"})
                room.placed.push_back({k.byName(name), 0, 0});
        if (camera) {
            room.placed.push_back({k.byName("Obj_Kamera"), 960, 540});
            h.game.rooms().add(room);
            return;
        }
        // As the camera does: at their places in the view (from the HUD table), plus the view's origin.
        const std::string file = joinPath(h.game.options().assetsDir, "battle/hud.txt");
        const HudTable hud = parseHudTable(readDataFile(file), file);
        room.creationCode = [hud, fight](World& w) {
            const std::set<std::string> few{"Obj_Panel_oyunfooter", "Obj_Dalga", "Obj_Button_SonrakiDalga"};
            for (const HudRow& row : hud)
                if (fight || few.count(row.name))
                    w.create(w.kinds().byName(row.name), w.view().x + row.x, w.view().y + row.y);
        };
        h.game.rooms().add(room);
    }
    void setGlobals(const BattleLevel& l) {
        LevelGlobals level;
        level.paths = {kBattlePath, kBattlePath2, kBattlePath};
        level.paths.resize(static_cast<std::size_t>(std::clamp(l.paths, 1, 3)));
        level.waves = l.waves;
        level.perWave = l.perWave;
        level.zorluk = l.zorluk;
        level.level = l.level;
        level.mission = l.mission;
        level.endless = l.endless;
        level.autoWaves = l.autoWaves;
        level.healthBars = l.healthBars;
        level.effects = l.effects;
        level.console = l.console == "acik";
        level.vest = l.vest;
        level.magnet = l.magnet;
        level.charm = l.charm;
        level.ignitionKey = l.ignitionKey;
        level.canister = l.canister;
        level.gold = l.gold;
        setLevelGlobals(h.globals(), level);
    }

    std::set<std::uint64_t> seen_;
};

// Enters a map room of the game with the globals a level start leaves, for `frames` frames.
inline void enterMap(Harness& h, int room, const LevelGlobals& level, int frames = 2) {
    setLevelGlobals(h.globals(), level);
    h.world().gotoRoom(room);
    h.frames(frames);
}

// A fight room whose countdown runs for a long while, so only the test makes enemies.
inline BattleLevel quietFight(double gold = 1000) {
    BattleLevel l;
    l.startTime = "9999";
    l.fight = true;
    l.gold = gold;
    return l;
}

// An enemy standing still at a point, strong enough not to die unless told otherwise.
inline Obj_Dusman1* standingEnemy(BattleRoom& b, double x, double y, double health = 1e9) {
    Obj_Dusman1* e = b.world().create<Obj_Dusman1>(x, y);
    e->pathEnd(); // it started at its path's first point
    e->x = x, e->y = y;
    e->can = e->defcan = health;
    return e;
}

// A deployed unit of the named kind, made directly as the placement leaves it.
inline Unit* deployedUnit(BattleRoom& b, const char* kind, double x = 600, double y = 300) {
    return b.world().create<Unit>(b.world().kinds().byName(kind), x, y);
}

} // namespace kv::test
