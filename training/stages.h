// The training camp's fourteen stages as data (training/stages.txt): for each stage the box's place
// and scale, the dim layer, its picture, its texts and pictures, what its start does and which
// pointers it shows, and what ends it. Read and checked when the game starts; a bad line is an
// error naming FILE:LINE.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// What ends a stage.
enum class StageEnd {
    Tap,   // a tap anywhere
    Piece, // a training piece's signal
    Camp,  // a tap ends the camp (the last stage)
};

// What a stage's start does besides moving the box.
enum class StageEntry {
    Pad,        // the training pad at (x, y)
    RemovePad,  // the pad goes
    WaveButton, // the wave button at (x, y)
    ClearField, // every training unit and enemy goes
};

// A pointer the stage shows.
enum class StageMark {
    Zone,        // the placement zone and the pad's pointer, until the unit is placed
    UnitUpgrade, // over the unit, or beside its upgrade button while its menu is open
    UnitRefill,  // over the unit, or beside its refill button while its menu is open
    WaveButton,  // beside the wave button while it exists
};

// A text of the box: its key, its point (from the box's position) and, for the further texts, the
// half height of its room.
struct StageText {
    std::string key;
    double dx = 0, dy = 0;
    double halfHeight = 0;
};

// A picture of the box, drawn at the box's opacity.
struct StagePicture {
    std::string sprite;
    double dx = 0, dy = 0;
    double xscale = 1, yscale = 1, angle = 0;
    bool animated = false; // runs on the controller's frame index; otherwise frame 0
};

struct StageAction {
    StageEntry entry = StageEntry::ClearField;
    double x = 0, y = 0;
};

struct Stage {
    int number = 0;
    double x = 960, y = 540; // the box's position
    double scale = 1;
    bool dim = false;
    StageEnd end = StageEnd::Tap;
    std::string panel;            // the box's picture
    StageText title, body;        // the body's key is "" on a stage of rows
    std::vector<StageText> texts; // further texts (stage 13's rows)
    bool prompt = false;          // "Touch to continue"
    double promptDx = 0, promptDy = 0;
    std::vector<StagePicture> pictures;
    std::vector<StageAction> entries;
    std::vector<StageMark> marks;

    bool shows(StageMark mark) const;
};

// Reads the table; the stages must be 1, 2, ... in order, each with its panel and title.
std::vector<Stage> parseStageTable(std::string_view text, std::string_view fileName);

} // namespace kv
