// The training camp's stage table. See stages.h and training/stages.txt.
#include "training/stages.h"
#include "engine/data_lines.h"
#include "engine/value.h"
#include <algorithm>
#include <stdexcept>

namespace kv {

namespace {

using Tokens = std::vector<std::string_view>;

// A missing token and an unreadable one give the same error, so callers may ask for any index
// without checking the count first; `what` only names the value in the message.
double numberAt(const Tokens& t, std::size_t i, const char* what) {
    double v = 0;
    if (i >= t.size() || !parseNumber(t[i], v)) throw LineError{std::string("expected a number for ") + what};
    return v;
}

// Both limits count the keyword in t[0] as well, and the message takes it off again: limits of 7
// and 8 read as "takes 6 to 7 values". The line must hold at least its keyword, since the message
// reads t[0].
void expectCount(const Tokens& t, std::size_t least, std::size_t most) {
    if (t.size() < least || t.size() > most)
        throw LineError{"'" + std::string(t[0]) + "' takes " + std::to_string(least - 1) +
                        (least == most ? "" : " to " + std::to_string(most - 1)) + " values"};
}

// Title and body lines carry a key and two offsets; a further text adds its half height, which
// stays 0 for the other two.
StageText textOf(const Tokens& t, bool withHeight) {
    expectCount(t, withHeight ? 5 : 4, withHeight ? 5 : 4);
    StageText text{std::string(t[1]), numberAt(t, 2, "dx"), numberAt(t, 3, "dy")};
    if (withHeight) text.halfHeight = numberAt(t, 4, "half height");
    if (withHeight && text.halfHeight <= 0) throw LineError{"the half height must be above 0"};
    return text;
}

StagePicture pictureOf(const Tokens& t) {
    expectCount(t, 7, 8);
    StagePicture p{std::string(t[1]),         numberAt(t, 2, "dx"),      numberAt(t, 3, "dy"),
                   numberAt(t, 4, "x scale"), numberAt(t, 5, "y scale"), numberAt(t, 6, "angle")};
    // The eighth token is optional, but a misspelt word there is refused, so it can't quietly turn
    // an animated picture into a still one.
    if (t.size() == 8) {
        if (t[7] != "animated") throw LineError{"expected 'animated', got '" + std::string(t[7]) + "'"};
        p.animated = true;
    }
    return p;
}

StageAction entryOf(const Tokens& t) {
    // This loose check guarantees that t[1] exists for the name comparison; the exact count
    // follows once the name is known. For example, "enter pad 300" passes here with 3 tokens and
    // fails below, because a placed entry needs 4.
    expectCount(t, 2, 4);
    struct Named {
        const char* name;
        StageEntry entry;
        bool placed;
    };
    static const Named kEntries[] = {{"pad", StageEntry::Pad, true},
                                     {"unpad", StageEntry::RemovePad, false},
                                     {"wave-button", StageEntry::WaveButton, true},
                                     {"clear-field", StageEntry::ClearField, false}};
    for (const Named& n : kEntries) {
        if (t[1] != n.name) continue;
        expectCount(t, n.placed ? 4 : 2, n.placed ? 4 : 2);
        // An entry without a place keeps x and y at 0.
        StageAction a{n.entry};
        if (n.placed) a.x = numberAt(t, 2, "x"), a.y = numberAt(t, 3, "y");
        return a;
    }
    throw LineError{"unknown entry '" + std::string(t[1]) + "'"};
}

StageMark markOf(const Tokens& t) {
    expectCount(t, 2, 2);
    struct Named {
        const char* name;
        StageMark mark;
    };
    static const Named kMarks[] = {{"zone", StageMark::Zone},
                                   {"unit-upgrade", StageMark::UnitUpgrade},
                                   {"unit-refill", StageMark::UnitRefill},
                                   {"wave-button", StageMark::WaveButton}};
    for (const Named& n : kMarks)
        if (t[1] == n.name) return n.mark;
    throw LineError{"unknown mark '" + std::string(t[1]) + "'"};
}

// `stage N X Y SCALE dim|clear tap|piece|end`
Stage stageOf(const Tokens& t, int expected) {
    expectCount(t, 7, 7);
    Stage s;
    s.number = static_cast<int>(numberAt(t, 1, "the stage number"));
    // Stages must come in unbroken order, so a skipped, repeated or swapped number stops the
    // reading here.
    if (s.number != expected) throw LineError{"expected stage " + std::to_string(expected)};
    s.x = numberAt(t, 2, "x");
    s.y = numberAt(t, 3, "y");
    s.scale = numberAt(t, 4, "scale");
    if (s.scale <= 0) throw LineError{"the scale must be above 0"};
    if (t[5] != "dim" && t[5] != "clear") throw LineError{"expected dim or clear"};
    s.dim = t[5] == "dim";
    if (t[6] == "tap")
        s.end = StageEnd::Tap;
    else if (t[6] == "piece")
        s.end = StageEnd::Piece;
    else if (t[6] == "end")
        s.end = StageEnd::Camp;
    else
        throw LineError{"expected tap, piece or end"};
    return s;
}

// Can only be asked once all lines of a stage are in, so it throws a plain runtime error naming
// the stage, not a LineError about one line.
void checkWhole(const Stage& s, std::string_view fileName) {
    const std::string where = std::string(fileName) + ": stage " + std::to_string(s.number);
    if (s.panel.empty()) throw std::runtime_error(where + " has no panel");
    if (s.title.key.empty()) throw std::runtime_error(where + " has no title");
    // Either a body or at least one further text will do.
    if (s.body.key.empty() && s.texts.empty()) throw std::runtime_error(where + " has no body");
}

} // namespace

bool Stage::shows(StageMark mark) const {
    return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

// A "stage" line opens a new record and the lines after it fill that record in any order. A
// repeated panel, title, body or prompt replaces the earlier one, while texts, pictures, entries
// and marks add up in file order.
std::vector<Stage> parseStageTable(std::string_view text, std::string_view fileName) {
    std::vector<Stage> stages;
    forEachDataLine(text, fileName, [&](const Tokens& t, int) {
        const std::string_view what = t[0];
        if (what == "stage") {
            // The next "stage" line is what shows that the previous stage is complete.
            if (!stages.empty()) checkWhole(stages.back(), fileName);
            // The expected number is worked out before the push: with two stages stored, the new
            // one must be 3.
            stages.push_back(stageOf(t, static_cast<int>(stages.size()) + 1));
            return;
        }
        if (stages.empty()) throw LineError{"'" + std::string(what) + "' before the first stage"};
        // Fetched anew for each line, because adding a stage may move the vector's elements.
        Stage& s = stages.back();
        if (what == "panel") {
            expectCount(t, 2, 2);
            s.panel = std::string(t[1]);
        } else if (what == "title") {
            s.title = textOf(t, false);
        } else if (what == "body") {
            s.body = textOf(t, false);
        } else if (what == "text") {
            s.texts.push_back(textOf(t, true));
        } else if (what == "prompt") {
            expectCount(t, 3, 3);
            // The flag, not the offsets, tells that there is a prompt, so offsets of 0 remain
            // usable.
            s.prompt = true;
            s.promptDx = numberAt(t, 1, "dx");
            s.promptDy = numberAt(t, 2, "dy");
        } else if (what == "picture") {
            s.pictures.push_back(pictureOf(t));
        } else if (what == "enter") {
            s.entries.push_back(entryOf(t));
        } else if (what == "mark") {
            s.marks.push_back(markOf(t));
        } else {
            throw LineError{"unknown line '" + std::string(what) + "'"};
        }
    });
    if (stages.empty()) throw std::runtime_error(std::string(fileName) + ": no stage");
    // No "stage" line follows the last stage, so it gets its check here.
    checkWhole(stages.back(), fileName);
    if (stages.back().end != StageEnd::Camp)
        throw std::runtime_error(std::string(fileName) + ": the last stage must end the camp");
    return stages;
}

} // namespace kv
