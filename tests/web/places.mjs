// Where a player's finger goes through the training camp (where a first run lands) and from the main
// menu to the first level's end, in the 1920 x 1080 display space. Read from the game's data files
// where the game keeps the place there (the camp's stages, the menu bar, the battle HUD, the map's
// starting view, the level table); the layout constants that live in code are named here beside
// the file that has them.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const kRoot = fileURLToPath(new URL('../..', import.meta.url));

function dataLines(file) {
  return readFileSync(join(kRoot, file), 'utf8')
    .split('\n')
    .map((line) => line.replace(/#.*/, '').trim())
    .filter((line) => line.length > 0);
}

// The "KIND X Y ..." line of a layout file: [x, y].
function placeOf(file, kind) {
  const line = dataLines(file).find((l) => l.split(/\s+/)[0] === kind);
  if (!line) throw new Error(`${file}: no line for ${kind}`);
  const [, x, y] = line.split(/\s+/);
  return [Number(x), Number(y)];
}

// The level keys of a mission, in the order of the level table (the order its cards are placed).
function missionLevels(mission) {
  const keys = [];
  let current = -1;
  for (const line of dataLines('selection/levels/levels.txt')) {
    const words = line.split(/\s+/);
    if (words[0] === 'mission') current = Number(words[1]);
    else if (current === mission) keys.push(words[1]);
  }
  return keys;
}

// selection/card_rooms.cpp: mission 0's cards stand five to a row, 300 px apart both ways, the
// block of their origins centred on (960, 650).
function cardPlace(key) {
  const keys = missionLevels(0);
  const index = keys.indexOf(key);
  if (index < 0) throw new Error(`level ${key} is not in mission 0`);
  const columns = 5,
    step = 300,
    rows = Math.ceil(keys.length / columns);
  const left = 960 - (step * (columns - 1)) / 2;
  const top = 650 - (step * (rows - 1)) / 2;
  return [left + step * (index % columns), top + step * Math.floor(index / columns)];
}

// battle/maps/harita_NN.txt: the starting view's corner.
function startingView(map) {
  const line = dataLines(`battle/maps/harita_${String(map).padStart(2, '0')}.txt`).find((l) => l.startsWith('view '));
  const [, x, y] = line.split(/\s+/);
  return [Number(x), Number(y)];
}

// selection/mission_list.cpp: the entry buttons stand at y 995 under panels 730 px apart from x 400
// (panel 0 is the training mission's); the view first slides to panel 1, and a finger that drags
// it right as far as it goes leaves it at x 2 (its left limit is 1, kept out of).
const kMissionButton0 = [400 - 2, 995];
const kMissionListDrag = { from: [200, 200], to: [1500, 200] }; // over the band under the menu bar

// tests/first_level.h: ten tanks 105 px above the road's first straight, at room x 150 + 130 i and
// y 745; the tank is held 150 px above the finger.
function tankDrops(map) {
  const [vx, vy] = startingView(map);
  return Array.from({ length: 10 }, (_, i) => [150 + 130 * i - vx, 745 + 150 - vy]);
}

// training/stages.txt: the place of a stage's "enter KIND X Y" line.
function campEntry(kind) {
  const words = dataLines('training/stages.txt')
    .map((l) => l.split(/\s+/))
    .find((w) => w[0] === 'enter' && w[1] === kind);
  if (!words) throw new Error(`training/stages.txt: no "enter ${kind}" line`);
  return [Number(words[2]), Number(words[3])];
}

// training/camp.h: the zone is x 150..500, y 340..430, and the unit is held 150 px above the finger;
// the unit goes to the zone's middle. training/unit.cpp: its menu's button stands at (860, 950).
const kCampUnit = [325, 385];
const kCampUnitHold = 150;
const kCampMenuButton = [860, 950];

// platform/headless/drawn_dialogs.cpp: a question's Yes button stands 190 px left of the middle, on
// the button row 426 px below the top of the 520 px high panel centred on the display.
const kQuestionYes = [960 - 190, 540 - 520 / 2 + 426];

export const places = {
  campMiddle: [960, 540],
  campPad: campEntry('pad'),
  campUnit: kCampUnit,
  campUnitDrop: [kCampUnit[0], kCampUnit[1] + kCampUnitHold],
  campMenuButton: kCampMenuButton,
  campWaveButton: campEntry('wave-button'),
  missionsTab: placeOf('core/menu_screen.txt', 'Obj_B_gorevler'),
  missionListDrag: kMissionListDrag,
  mission0Button: kMissionButton0,
  card: cardPlace,
  tankPad: placeOf('battle/hud.txt', 'Obj_Cpad_1'),
  tankDrops: tankDrops(1),
  goldIndicator: placeOf('battle/hud.txt', 'Obj_Altin_gosterge'),
  pauseButton: placeOf('battle/hud.txt', 'Obj_Button_Durdur'),
  mainMenuButton: placeOf('battle/hud.txt', 'Obj_Pausebutton_Anamenu'),
  questionYes: kQuestionYes,
};
