// The sound synthesizer: parses the recipe text of assets/sounds.txt (the format is described at the
// top of that file) and renders effects and music loops into 16-bit stereo PCM.
//
// Sections:
//   1. Recipe model     what a parsed sound holds
//   2. Text helpers     numbers, note names, chord symbols
//   3. Parser           sound blocks, voices, instruments, tracks
//   4. Signal pieces    sine table, oscillators, envelope, filters, soft clip, noise
//   5. Note renderer    one note of one patch into a stereo mix
//   6. Sound renderer   effects, music loops, echo, DC removal, peak normalizing
#include "synth/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

// ---------------------------------------------------------------------------------------------------
// 1. Recipe model
// ---------------------------------------------------------------------------------------------------

namespace kv::synth_detail {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { None, Low, High, Band, Low1, High1 };

struct Envelope {
    double attack = 0.002, decay = 0.1, sustain = 0.0, release = 0.05; // seconds; sustain is a level
};

// How one layer sounds: an effect voice or one layer of a music instrument.
struct Patch {
    Wave wave = Wave::Sine;
    Envelope env;
    double gain = 0.5;
    double pan = 0.0;
    double width = 0.5; // pulse width of the square
    int unison = 1;
    double detune = 0.0; // cents, spread over the unison copies
    double sweepSemitones = 0.0, sweepTime = 0.0, sweepCurve = 1.0;
    double vibratoRate = 0.0, vibratoCents = 0.0;
    FilterType filter = FilterType::None;
    double cutoff = 1000.0, cutoffEnd = 0.0, cutoffTime = 0.0; // cutoffEnd 0: no filter sweep
    double q = 0.707;
    double drive = 0.0;     // soft clipping; 0 is clean
    double ring = 0.0;      // ring modulator frequency as a ratio of the note; 0 is off
    double send = 0.0;      // share sent to the sound's echo
    double note = 440.0;    // pitch of a drum hit ('x' in a track)
    double transpose = 0.0; // semitones added to track notes
};

struct EffectVoice {
    Patch patch;
    std::vector<double> notes; // Hz; several make a chord (or an arpeggio with arp > 0)
    double at = 0.0;
    double gate = -1.0; // held time in seconds; < 0: attack + decay
    double arp = 0.0;
    int repeats = 1;
    double interval = 0.0, repeatGain = 1.0;
};

struct Echo {
    bool on = false;
    double time = 0.2, feedback = 0.3, damp = 4000.0;
};

struct NoteEvent {
    double startBar = 0.0, lengthBars = 0.0;
    std::vector<double> notes; // Hz; empty: a hit at each layer's own note
    double velocity = 0.8;
};

struct Track {
    int instrument = 0;
    double gain = 1.0;
    double patternBars = 0.0;
    std::vector<NoteEvent> events; // one pass of the pattern; it repeats over the loop
};

} // namespace kv::synth_detail

namespace kv {

struct SoundRecipe {
    int number = 0;
    std::string name;
    bool music = false;
    SoundMixing mixing;
    synth_detail::Echo echo;
    double masterDrive = 0.0; // soft clipping of the whole sound, relative to its peak; 0 is clean
    std::vector<synth_detail::EffectVoice> voices;             // effects
    double tempo = 0.0;                                        // music: quarter notes per minute
    int bars = 0;                                              // music: loop length in 4/4 bars
    std::vector<std::vector<synth_detail::Patch>> instruments; // music: layers of each instrument
    std::vector<synth_detail::Track> tracks;
};

namespace synth_detail {
namespace {

constexpr double sampleRate = synthSampleRate;
constexpr double pi = 3.14159265358979323846;
constexpr double peakTarget = 0.70795; // -3 dBFS
constexpr double maxEffectSeconds = 4.0;

// ---------------------------------------------------------------------------------------------------
// 2. Text helpers
// ---------------------------------------------------------------------------------------------------

std::vector<std::string_view> splitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r'; // '\r': a file saved with Windows line ends reads the same
}

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isSpace(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !isSpace(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Locale-free decimal number ("-12", "0.25", "3e-2", "1/16"); false when the text is not one.
bool readNumber(std::string_view text, double& out) {
    std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        double top = 0, bottom = 0;
        if (!readNumber(text.substr(0, slash), top) || !readNumber(text.substr(slash + 1), bottom))
            return false;
        if (bottom == 0) return false;
        out = top / bottom;
        return true;
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    double value = 0;
    int digits = 0;
    while (i < text.size() && isDigit(text[i])) value = value * 10 + (text[i++] - '0'), ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < text.size() && isDigit(text[i])) value += (text[i++] - '0') * scale, scale /= 10, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        int exponent = 0, exponentDigits = 0;
        while (i < text.size() && isDigit(text[i]) && exponent < 400)
            exponent = exponent * 10 + (text[i++] - '0'), ++exponentDigits;
        if (exponentDigits == 0) return false;
        value *= std::pow(10.0, negativeExponent ? -exponent : exponent);
    }
    if (i != text.size()) return false;
    out = negative ? -value : value;
    return true;
}

double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// "A", "C#", "Bb": the semitone above C (Cb is -1) and how many characters it took; false when the
// text does not start with a pitch name.
bool readPitchClass(std::string_view text, int& semitone, std::size_t& used) {
    static constexpr std::array<int, 7> fromA{9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return false;
    semitone = fromA[static_cast<std::size_t>(text[0] - 'A')];
    used = 1;
    if (text.size() > 1 && text[1] == '#')
        semitone += 1, used = 2;
    else if (text.size() > 1 && text[1] == 'b')
        semitone -= 1, used = 2;
    return true;
}

// "A4", "C#5", "Bb2" (A4 = 440 Hz) or a plain frequency "55hz"; false when neither.
bool readNote(std::string_view text, double& hz) {
    if (text.size() > 2 && text.substr(text.size() - 2) == "hz")
        return readNumber(text.substr(0, text.size() - 2), hz) && hz > 0 && hz < 20000;
    int semitone = 0;
    std::size_t used = 0;
    if (!readPitchClass(text, semitone, used)) return false;
    std::string_view octaveText = text.substr(used);
    if (octaveText.size() != 1 || !isDigit(octaveText[0])) return false;
    int octave = octaveText[0] - '0';
    hz = midiToHz(12.0 * (octave + 1) + semitone);
    return true;
}

// "A3+C4+E4": the notes of a chord, or of a single note.
bool readNotes(std::string_view text, std::vector<double>& notes) {
    notes.clear();
    for (std::string_view part : splitOn(text, '+')) {
        double hz = 0;
        if (!readNote(part, hz)) return false;
        notes.push_back(hz);
    }
    return !notes.empty();
}

// "Am", "F", "E7", "Dsus4", "Bbmaj7", "G5" (power chord): the chord's notes with the root in the given
// octave, in root position.
bool readChordSymbol(std::string_view text, int octave, std::vector<double>& notes) {
    struct Quality {
        std::string_view suffix;
        std::vector<int> intervals;
    };
    static const std::array<Quality, 10> qualities{{{"", {0, 4, 7}},
                                                    {"m", {0, 3, 7}},
                                                    {"7", {0, 4, 7, 10}},
                                                    {"m7", {0, 3, 7, 10}},
                                                    {"maj7", {0, 4, 7, 11}},
                                                    {"sus2", {0, 2, 7}},
                                                    {"sus4", {0, 5, 7}},
                                                    {"dim", {0, 3, 6}},
                                                    {"aug", {0, 4, 8}},
                                                    {"5", {0, 7, 12}}}};
    int semitone = 0;
    std::size_t used = 0;
    if (!readPitchClass(text, semitone, used)) return false;
    std::string_view suffix = text.substr(used);
    for (const Quality& quality : qualities) {
        if (quality.suffix != suffix) continue;
        notes.clear();
        double root = 12.0 * (octave + 1) + semitone;
        for (int interval : quality.intervals) notes.push_back(midiToHz(root + interval));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------
// 3. Parser
// ---------------------------------------------------------------------------------------------------

struct Line {
    int number = 0;
    std::vector<std::string_view> words;
};

// One pattern step of a track, before steps are joined into notes.
struct Step {
    enum Kind { Rest, Tie, Hit, Notes } kind = Rest;
    std::vector<double> notes;
    double velocity = 0.8;
    int line = 0;
};

// A track being read: its steps come from the track line and the ':' lines after it.
struct OpenTrack {
    int line = 0;
    Track track;
    double step = 1.0 / 16; // in bars
    bool chords = false;
    int octave = 3;
    std::vector<Step> steps;
    bool barMarks = false;
    std::size_t stepsAtLastBar = 0;
};

// A comment starts with a word that starts with '#' (so C#4 stays a note).
std::vector<std::string_view> withoutComment(std::vector<std::string_view> words) {
    auto comment = std::find_if(words.begin(), words.end(), [](std::string_view w) { return w[0] == '#'; });
    words.erase(comment, words.end());
    return words;
}

class RecipeParser {
  public:
    explicit RecipeParser(std::string_view fileName) : fileName_(fileName) {}

    std::map<int, std::shared_ptr<const SoundRecipe>> parse(std::string_view text) {
        int number = 0;
        for (std::string_view raw : splitOn(text, '\n')) {
            ++number;
            Line line{number, withoutComment(splitWords(raw))};
            if (!line.words.empty()) readLine(line);
        }
        if (current_) fail(soundLine_, "sound " + std::to_string(current_->number) + " has no 'end'");
        return std::move(sounds_);
    }

  private:
    [[noreturn]] void fail(int line, const std::string& what) const {
        throw std::runtime_error(std::string(fileName_) + ":" + std::to_string(line) + ": " + what);
    }

    void readLine(const Line& line) {
        std::string_view head = line.words[0];
        if (!current_) {
            if (head == "sound") return openSound(line);
            if (head == "none") return declareNone(line);
            fail(line.number, "expected 'sound' or 'none', found '" + std::string(head) + "'");
        }
        if (head == "end") return closeSound(line);
        if (head == "echo") return readEcho(line);
        if (head == "master") return readMaster(line);
        if (head == "mix") return readMixing(line);
        if (!current_->music) {
            if (head == "voice") return readVoice(line);
            fail(line.number, "an effect takes 'voice', 'echo', 'master', 'mix' or 'end', not '" +
                                  std::string(head) + "'");
        }
        if (head == "tempo") return readTempo(line);
        if (head == "bars") return readBars(line);
        if (head == "instrument") return readInstrument(line);
        if (head == "track") return readTrack(line);
        if (head == ":") return readSteps(line, 1);
        fail(line.number, "a music loop takes 'tempo', 'bars', 'instrument', 'track', ':', 'echo', 'master', "
                          "'mix' or 'end', not '" +
                              std::string(head) + "'");
    }

    // -- sound blocks ------------------------------------------------------------------------------

    int readSoundNumber(const Line& line, std::string_view text) {
        double value = 0;
        if (!readNumber(text, value) || value != std::floor(value) || value < 0 || value > 23)
            fail(line.number, "sound number must be 0 to 23, found '" + std::string(text) + "'");
        int number = static_cast<int>(value);
        if (sounds_.count(number) || none_.count(number))
            fail(line.number, "sound " + std::to_string(number) + " is given twice");
        return number;
    }

    static bool isName(const std::string& name) {
        return std::all_of(name.begin(), name.end(), [](char c) {
            return isDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        });
    }

    void declareNone(const Line& line) {
        if (line.words.size() != 2) fail(line.number, "expected 'none NUMBER'");
        none_.insert(readSoundNumber(line, line.words[1]));
    }

    void openSound(const Line& line) {
        if (line.words.size() != 4) fail(line.number, "expected 'sound NUMBER NAME effect|music'");
        auto recipe = std::make_shared<SoundRecipe>();
        recipe->number = readSoundNumber(line, line.words[1]);
        recipe->name = std::string(line.words[2]);
        if (!isName(recipe->name))
            fail(line.number, "a sound name takes letters, digits and '_', found '" + recipe->name + "'");
        if (line.words[3] == "music")
            recipe->music = true;
        else if (line.words[3] != "effect")
            fail(line.number,
                 "sound kind must be 'effect' or 'music', found '" + std::string(line.words[3]) + "'");
        current_ = std::move(recipe);
        soundLine_ = line.number;
        instrumentNames_.clear();
    }

    void closeSound(const Line& line) {
        if (line.words.size() != 1) fail(line.number, "'end' takes nothing after it");
        closeTrack();
        SoundRecipe& sound = *current_;
        if (sound.music) {
            if (sound.tempo <= 0) fail(line.number, "music needs a 'tempo'");
            if (sound.bars <= 0) fail(line.number, "music needs 'bars'");
            if (sound.tracks.empty()) fail(line.number, "music needs at least one track");
            for (const auto& [track, trackLine] : pendingLengthChecks_) checkTrackFits(track, trackLine);
        } else if (sound.voices.empty()) {
            fail(line.number, "an effect needs at least one voice");
        }
        pendingLengthChecks_.clear();
        sounds_[sound.number] = std::move(current_);
        current_.reset();
    }

    void readMaster(const Line& line) {
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            auto [key, value] = keyValue(line, line.words[i]);
            if (key == "drive")
                current_->masterDrive = number(line, key, value, 0.0, 20.0);
            else
                fail(line.number, "master has no '" + std::string(key) + "'");
        }
    }

    void readEcho(const Line& line) {
        Echo& echo = current_->echo;
        echo.on = true;
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            auto [key, value] = keyValue(line, line.words[i]);
            if (key == "time")
                echo.time = number(line, key, value, 0.01, 1.5);
            else if (key == "feedback")
                echo.feedback = number(line, key, value, 0.0, 0.9);
            else if (key == "damp")
                echo.damp = number(line, key, value, 200.0, 20000.0);
            else
                fail(line.number, "echo has no '" + std::string(key) + "'");
        }
    }

    void readMixing(const Line& line) {
        SoundMixing& mixing = current_->mixing;
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            auto [key, value] = keyValue(line, line.words[i]);
            if (key == "level")
                mixing.level = static_cast<float>(number(line, key, value, 0.0, 1.0));
            else if (key == "voices") {
                const double voices = number(line, key, value, 1, 16);
                if (voices != std::floor(voices)) fail(line.number, "voices must be a whole number");
                mixing.voices = static_cast<int>(voices);
            } else if (key == "vary")
                mixing.varyCents = static_cast<float>(number(line, key, value, 0.0, 200.0));
            else
                fail(line.number, "mix has no '" + std::string(key) + "'");
        }
    }

    void readTempo(const Line& line) {
        if (line.words.size() != 2) fail(line.number, "expected 'tempo BPM'");
        current_->tempo = number(line, "tempo", line.words[1], 40, 300);
    }

    void readBars(const Line& line) {
        if (line.words.size() != 2) fail(line.number, "expected 'bars COUNT'");
        double bars = number(line, "bars", line.words[1], 1, 64);
        if (bars != std::floor(bars)) fail(line.number, "bars must be a whole number");
        current_->bars = static_cast<int>(bars);
        if (!current_->tracks.empty() || open_) fail(line.number, "give 'bars' before the tracks");
    }

    // -- keys and values ---------------------------------------------------------------------------

    std::pair<std::string_view, std::string_view> keyValue(const Line& line, std::string_view word) const {
        std::size_t equals = word.find('=');
        if (equals == std::string_view::npos || equals == 0 || equals + 1 == word.size())
            fail(line.number, "expected key=value, found '" + std::string(word) + "'");
        return {word.substr(0, equals), word.substr(equals + 1)};
    }

    double number(const Line& line, std::string_view key, std::string_view text, double low,
                  double high) const {
        double value = 0;
        if (!readNumber(text, value))
            fail(line.number, "bad number '" + std::string(text) + "' for " + std::string(key));
        if (value < low || value > high)
            fail(line.number, std::string(key) + " must be between " + formatNumber(low) + " and " +
                                  formatNumber(high) + ", found " + std::string(text));
        return value;
    }

    static std::string formatNumber(double value) {
        std::string text = std::to_string(value);
        while (text.size() > 1 && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }

    std::vector<double> numbers(const Line& line, std::string_view key, std::string_view text, char separator,
                                std::size_t least, std::size_t most) const {
        std::vector<double> values;
        for (std::string_view part : splitOn(text, separator)) {
            double value = 0;
            if (!readNumber(part, value))
                fail(line.number, "bad number '" + std::string(part) + "' in " + std::string(key));
            values.push_back(value);
        }
        if (values.size() < least || values.size() > most)
            fail(line.number, std::string(key) + " takes " + std::to_string(least) +
                                  (most > least ? " to " + std::to_string(most) : std::string()) + " values");
        return values;
    }

    Wave readWave(const Line& line, std::string_view text) const {
        if (text == "sine") return Wave::Sine;
        if (text == "square") return Wave::Square;
        if (text == "saw") return Wave::Saw;
        if (text == "triangle") return Wave::Triangle;
        if (text == "noise") return Wave::Noise;
        fail(line.number, "unknown wave '" + std::string(text) + "' (sine, square, saw, triangle, noise)");
    }

    void readEnvelope(const Line& line, std::string_view text, Envelope& env) const {
        std::vector<double> v = numbers(line, "adsr", text, ',', 4, 4);
        if (v[0] < 0 || v[1] < 0 || v[3] < 0 || v[0] > 10 || v[1] > 10 || v[3] > 10)
            fail(line.number, "adsr times must be between 0 and 10 seconds");
        if (v[2] < 0 || v[2] > 1) fail(line.number, "adsr sustain must be between 0 and 1");
        env = {v[0], v[1], v[2], v[3]};
    }

    void readSweep(const Line& line, std::string_view text, Patch& patch) const {
        std::vector<double> v = numbers(line, "sweep", text, ':', 2, 3);
        if (std::abs(v[0]) > 96) fail(line.number, "sweep must stay within 96 semitones");
        if (v[1] <= 0 || v[1] > 10) fail(line.number, "sweep time must be between 0 and 10 seconds");
        if (v.size() == 3 && (v[2] < 0.1 || v[2] > 10))
            fail(line.number, "sweep curve must be between 0.1 and 10");
        patch.sweepSemitones = v[0];
        patch.sweepTime = v[1];
        patch.sweepCurve = v.size() == 3 ? v[2] : 1.0;
    }

    // lp:4000, bp:2000>300, hp1:500>3000:0.2
    void readFilter(const Line& line, std::string_view text, Patch& patch) const {
        std::vector<std::string_view> parts = splitOn(text, ':');
        if (parts.size() < 2 || parts.size() > 3) fail(line.number, "filter is TYPE:HZ[>HZ][:SECONDS]");
        static const std::array<std::pair<std::string_view, FilterType>, 5> types{
            {{"lp", FilterType::Low},
             {"hp", FilterType::High},
             {"bp", FilterType::Band},
             {"lp1", FilterType::Low1},
             {"hp1", FilterType::High1}}};
        auto type =
            std::find_if(types.begin(), types.end(), [&](const auto& t) { return t.first == parts[0]; });
        if (type == types.end())
            fail(line.number, "unknown filter '" + std::string(parts[0]) + "' (lp, hp, bp, lp1, hp1)");
        patch.filter = type->second;
        std::vector<std::string_view> range = splitOn(parts[1], '>');
        if (range.size() > 2) fail(line.number, "filter sweep is HZ>HZ");
        patch.cutoff = number(line, "filter", range[0], 20, 20000);
        patch.cutoffEnd = range.size() == 2 ? number(line, "filter", range[1], 20, 20000) : 0.0;
        patch.cutoffTime = parts.size() == 3 ? number(line, "filter time", parts[2], 0.001, 10) : 0.0;
    }

    // The keys every voice and instrument layer takes; false when the key is not one of them.
    bool readPatchKey(const Line& line, std::string_view key, std::string_view value, Patch& patch) const {
        if (key == "adsr")
            readEnvelope(line, value, patch.env);
        else if (key == "gain")
            patch.gain = number(line, key, value, 0, 4);
        else if (key == "pan")
            patch.pan = number(line, key, value, -1, 1);
        else if (key == "width")
            patch.width = number(line, key, value, 0.05, 0.95);
        else if (key == "unison")
            patch.unison = static_cast<int>(number(line, key, value, 1, 7));
        else if (key == "detune")
            patch.detune = number(line, key, value, 0, 100);
        else if (key == "sweep")
            readSweep(line, value, patch);
        else if (key == "vib") {
            std::vector<double> v = numbers(line, key, value, ',', 2, 2);
            if (v[0] < 0 || v[0] > 40 || v[1] < 0 || v[1] > 1200)
                fail(line.number, "vib is RATE(0-40),CENTS(0-1200)");
            patch.vibratoRate = v[0];
            patch.vibratoCents = v[1];
        } else if (key == "filter")
            readFilter(line, value, patch);
        else if (key == "q")
            patch.q = number(line, key, value, 0.1, 30);
        else if (key == "drive")
            patch.drive = number(line, key, value, 0, 50);
        else if (key == "ring")
            patch.ring = number(line, key, value, 0, 16);
        else if (key == "send")
            patch.send = number(line, key, value, 0, 1);
        else if (key == "note") {
            if (!readNote(value, patch.note)) fail(line.number, "bad note '" + std::string(value) + "'");
        } else if (key == "transpose")
            patch.transpose = number(line, key, value, -48, 48);
        else
            return false;
        return true;
    }

    // -- effects -----------------------------------------------------------------------------------

    void readVoice(const Line& line) {
        if (line.words.size() < 2) fail(line.number, "expected 'voice WAVE [NOTES] key=value...'");
        EffectVoice voice;
        voice.patch.wave = readWave(line, line.words[1]);
        std::size_t first = 2;
        if (line.words.size() > 2 && line.words[2].find('=') == std::string_view::npos) {
            if (!readNotes(line.words[2], voice.notes))
                fail(line.number, "bad notes '" + std::string(line.words[2]) + "'");
            first = 3;
        }
        for (std::size_t i = first; i < line.words.size(); ++i) {
            auto [key, value] = keyValue(line, line.words[i]);
            if (readPatchKey(line, key, value, voice.patch)) continue;
            if (key == "at")
                voice.at = number(line, key, value, 0, maxEffectSeconds);
            else if (key == "dur")
                voice.gate = number(line, key, value, 0, maxEffectSeconds);
            else if (key == "arp")
                voice.arp = number(line, key, value, 0, 1);
            else if (key == "repeat")
                readRepeat(line, value, voice);
            else
                fail(line.number, "a voice has no '" + std::string(key) + "'");
        }
        if (voice.notes.empty()) {
            if (voice.patch.wave != Wave::Noise) fail(line.number, "a pitched voice needs its notes");
            voice.notes.push_back(voice.patch.note);
        }
        current_->voices.push_back(std::move(voice));
    }

    void readRepeat(const Line& line, std::string_view value, EffectVoice& voice) const {
        std::vector<double> v = numbers(line, "repeat", value, ',', 2, 3);
        if (v[0] < 1 || v[0] > 64 || v[0] != std::floor(v[0]))
            fail(line.number, "repeat count must be 1 to 64");
        if (v[1] < 0 || v[1] > 2) fail(line.number, "repeat interval must be between 0 and 2 seconds");
        if (v.size() == 3 && (v[2] < 0 || v[2] > 2)) fail(line.number, "repeat gain must be between 0 and 2");
        voice.repeats = static_cast<int>(v[0]);
        voice.interval = v[1];
        voice.repeatGain = v.size() == 3 ? v[2] : 1.0;
    }

    // -- music -------------------------------------------------------------------------------------

    void readInstrument(const Line& line) {
        if (line.words.size() < 3) fail(line.number, "expected 'instrument NAME WAVE key=value...'");
        Patch layer;
        layer.wave = readWave(line, line.words[2]);
        for (std::size_t i = 3; i < line.words.size(); ++i) {
            auto [key, value] = keyValue(line, line.words[i]);
            if (!readPatchKey(line, key, value, layer))
                fail(line.number, "an instrument has no '" + std::string(key) + "'");
        }
        std::string name(line.words[1]);
        auto found = instrumentNames_.find(name);
        if (found == instrumentNames_.end()) {
            found = instrumentNames_.insert({name, static_cast<int>(current_->instruments.size())}).first;
            current_->instruments.emplace_back();
        }
        current_->instruments[static_cast<std::size_t>(found->second)].push_back(layer);
    }

    void readTrack(const Line& line) {
        closeTrack();
        if (current_->bars <= 0 || current_->tempo <= 0)
            fail(line.number, "give 'tempo' and 'bars' before the tracks");
        if (line.words.size() < 2) fail(line.number, "expected 'track INSTRUMENT [chords] key=value...'");
        auto found = instrumentNames_.find(std::string(line.words[1]));
        if (found == instrumentNames_.end())
            fail(line.number, "no instrument '" + std::string(line.words[1]) + "' in this sound");
        open_ = OpenTrack{};
        open_->line = line.number;
        open_->track.instrument = found->second;
        for (std::size_t i = 2; i < line.words.size(); ++i) {
            std::string_view word = line.words[i];
            if (word == "chords") {
                open_->chords = true;
                continue;
            }
            if (word.find('=') == std::string_view::npos) return readSteps(line, i);
            auto [key, value] = keyValue(line, word);
            if (key == "step")
                open_->step = number(line, key, value, 1.0 / 64, 4);
            else if (key == "gain")
                open_->track.gain = number(line, key, value, 0, 4);
            else if (key == "octave")
                open_->octave = static_cast<int>(number(line, key, value, 0, 8));
            else
                fail(line.number, "a track has no '" + std::string(key) + "'");
        }
    }

    void readSteps(const Line& line, std::size_t first) {
        if (!open_) fail(line.number, "':' continues a track, but no track is open");
        for (std::size_t i = first; i < line.words.size(); ++i) readStepWord(line, line.words[i]);
        if (open_->barMarks && open_->steps.size() > open_->stepsAtLastBar) markBar(line);
    }

    static bool isHitPattern(std::string_view word) {
        return std::all_of(word.begin(), word.end(),
                           [](char c) { return c == 'x' || c == 'X' || c == 'o' || c == '.' || c == '_'; });
    }

    void readStepWord(const Line& line, std::string_view word) {
        OpenTrack& t = *open_;
        if (word == "|") return markBar(line);
        if (isHitPattern(word)) {
            for (char c : word) t.steps.push_back(hitStep(c, line.number));
            return;
        }
        Step step;
        step.kind = Step::Notes;
        step.line = line.number;
        if (word.back() == '!') {
            step.velocity = 1.0;
            word.remove_suffix(1);
        }
        bool ok = t.chords ? readChordSymbol(word, t.octave, step.notes) : readNotes(word, step.notes);
        if (!ok)
            fail(line.number, std::string(t.chords ? "bad chord '" : "bad note '") + std::string(word) + "'");
        t.steps.push_back(std::move(step));
    }

    static Step hitStep(char c, int line) {
        Step step;
        step.line = line;
        if (c == '.')
            step.kind = Step::Rest;
        else if (c == '_')
            step.kind = Step::Tie;
        else
            step.kind = Step::Hit, step.velocity = c == 'X' ? 1.0 : c == 'x' ? 0.8 : 0.45;
        return step;
    }

    // A '|' must close a whole bar, so a missing or extra step shows up where it is.
    void markBar(const Line& line) {
        OpenTrack& t = *open_;
        t.barMarks = true;
        std::size_t count = t.steps.size() - t.stepsAtLastBar;
        if (count > 0 && std::abs(static_cast<double>(count) * t.step - 1.0) > 1e-9)
            fail(line.number, "this bar has " + std::to_string(count) + " steps, a bar takes " +
                                  formatNumber(1.0 / t.step));
        t.stepsAtLastBar = t.steps.size();
    }

    void closeTrack() {
        if (!open_) return;
        OpenTrack& t = *open_;
        if (t.steps.empty()) fail(t.line, "a track needs steps");
        joinSteps(t);
        current_->tracks.push_back(std::move(t.track));
        pendingLengthChecks_.push_back({current_->tracks.size() - 1, t.line});
        open_.reset();
    }

    // Turns steps into notes: a note or hit lasts one step, longer with each '_' after it.
    void joinSteps(OpenTrack& t) {
        bool sounding = false; // the last event is still held
        for (std::size_t i = 0; i < t.steps.size(); ++i) {
            const Step& step = t.steps[i];
            if (step.kind == Step::Rest) {
                sounding = false;
            } else if (step.kind == Step::Tie) {
                if (!sounding)
                    fail(step.line, "a '_' at step " + std::to_string(i + 1) + " has no note to hold");
                t.track.events.back().lengthBars += t.step;
            } else {
                NoteEvent event;
                event.startBar = static_cast<double>(i) * t.step;
                event.lengthBars = t.step;
                event.notes = step.notes;
                event.velocity = step.velocity;
                t.track.events.push_back(std::move(event));
                sounding = true;
            }
        }
        t.track.patternBars = static_cast<double>(t.steps.size()) * t.step;
    }

    void checkTrackFits(std::size_t index, int line) const {
        double pattern = current_->tracks[index].patternBars;
        double repeats = current_->bars / pattern;
        if (pattern > current_->bars + 1e-9 || std::abs(repeats - std::round(repeats)) > 1e-6)
            fail(line, "this track lasts " + formatNumber(pattern) + " bars, which does not fit the " +
                           std::to_string(current_->bars) + "-bar loop a whole number of times");
    }

    std::string_view fileName_;
    std::map<int, std::shared_ptr<const SoundRecipe>> sounds_;
    std::set<int> none_; // numbers declared to have no sound
    std::shared_ptr<SoundRecipe> current_;
    int soundLine_ = 0;
    std::map<std::string, int> instrumentNames_;
    std::optional<OpenTrack> open_;
    std::vector<std::pair<std::size_t, int>> pendingLengthChecks_;
};

// ---------------------------------------------------------------------------------------------------
// 4. Signal pieces
// ---------------------------------------------------------------------------------------------------

constexpr int sineTableSize = 4096;

const std::array<float, sineTableSize + 1>& sineTable() {
    static const std::array<float, sineTableSize + 1> table = [] {
        std::array<float, sineTableSize + 1> t{};
        for (int i = 0; i <= sineTableSize; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(2 * pi * i / sineTableSize));
        return t;
    }();
    return table;
}

// Phases are 32-bit fractions of a turn: adding a step wraps by itself, so the oscillator loops
// carry no compare-and-subtract from one sample to the next.
using Phase = std::uint32_t;
constexpr double phaseTurn = 4294967296.0;

Phase phaseStep(double cyclesPerSample) {
    return static_cast<Phase>(std::min(cyclesPerSample, 0.49) * phaseTurn);
}

inline float phaseToUnit(Phase phase) {
    return static_cast<float>(phase >> 8) * (1.0f / 16777216.0f);
}

inline float sineAt(const std::array<float, sineTableSize + 1>& table, Phase phase) {
    static_assert(sineTableSize == 1 << 12, "the top 12 bits of a phase index the table");
    std::size_t index = phase >> 20;
    float frac = static_cast<float>(phase & 0xfffff) * (1.0f / 1048576.0f);
    float a = table[index], b = table[index + 1];
    return a + (b - a) * frac;
}

// True for the two samples either side of the wave's jump at phase 0.
inline bool nearEdge(Phase phase, Phase step) {
    return phase < step || phase > ~step;
}

// The polyBLEP correction of a sample near the jump (see nearEdge).
inline float edgeAt(Phase phase, float inverseDt) {
    float t = phaseToUnit(phase);
    if (t < 0.5f) {
        float a = t * inverseDt;
        return a + a - a * a - 1.0f;
    }
    float b = (t - 1.0f) * inverseDt;
    return b * b + b + b + 1.0f;
}

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    float bipolar() { return static_cast<float>(next() >> 8) * (2.0f / 16777216.0f) - 1.0f; }

  private:
    std::uint32_t state_;
};

std::uint32_t mixSeed(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x85ebca6bu ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h ? h : 1u;
}

// Rational stand-in for tanh: smooth, odd, and flat at +-1 beyond +-3.
inline float softClip(float x) {
    if (x > 3.0f) return 1.0f;
    if (x < -3.0f) return -1.0f;
    float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

// One filter of a voice: an RBJ biquad (lp, hp, bp) or a one-pole (lp1, hp1).
class VoiceFilter {
  public:
    VoiceFilter(FilterType type, double q) : type_(type), q_(q) {}

    void tune(double hz) {
        hz = std::clamp(hz, 20.0, sampleRate * 0.45);
        if (type_ == FilterType::Low1 || type_ == FilterType::High1) {
            pole_ = static_cast<float>(1.0 - std::exp(-2 * pi * hz / sampleRate));
            return;
        }
        double w = 2 * pi * hz / sampleRate, cosw = std::cos(w), alpha = std::sin(w) / (2 * q_);
        double b0 = 0, b1 = 0, b2 = 0;
        if (type_ == FilterType::Low)
            b0 = (1 - cosw) / 2, b1 = 1 - cosw, b2 = b0;
        else if (type_ == FilterType::High)
            b0 = (1 + cosw) / 2, b1 = -(1 + cosw), b2 = b0;
        else
            b0 = alpha, b1 = 0, b2 = -alpha;
        double a0 = 1 + alpha;
        b0_ = static_cast<float>(b0 / a0), b1_ = static_cast<float>(b1 / a0),
        b2_ = static_cast<float>(b2 / a0);
        a1_ = static_cast<float>(-2 * cosw / a0), a2_ = static_cast<float>((1 - alpha) / a0);
    }

    void process(float* samples, std::size_t count) {
        switch (type_) {
        case FilterType::None:
            return;
        case FilterType::Low1:
            for (std::size_t i = 0; i < count; ++i) samples[i] = low_ += pole_ * (samples[i] - low_);
            return;
        case FilterType::High1:
            for (std::size_t i = 0; i < count; ++i) samples[i] -= low_ += pole_ * (samples[i] - low_);
            return;
        default:
            break;
        }
        // State in locals: the loop then runs in registers instead of through memory.
        float z1 = z1_, z2 = z2_;
        for (std::size_t i = 0; i < count; ++i) {
            float x = samples[i];
            float y = b0_ * x + z1;
            z1 = b1_ * x - a1_ * y + z2;
            z2 = b2_ * x - a2_ * y;
            samples[i] = y;
        }
        z1_ = z1, z2_ = z2;
    }

  private:
    FilterType type_;
    double q_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
    float pole_ = 1, low_ = 0;
};

// The level of an ADSR envelope at time t of a note held for `gate` seconds. Decay and release fall
// along a cubic curve, which sounds like a struck or plucked thing rather than a ramp.
class EnvelopeShape {
  public:
    EnvelopeShape(const Envelope& env, double gate)
        : env_(env), gate_(gate), attack_(std::max(env.attack, 0.0005)), releaseFrom_(held(gate)) {}

    double length() const {
        if (env_.sustain <= 0 && gate_ >= attack_ + env_.decay) return attack_ + env_.decay;
        return gate_ + env_.release;
    }

    double at(double t) const {
        if (t < gate_) return held(t);
        if (env_.release <= 0) return 0;
        double u = (t - gate_) / env_.release;
        if (u >= 1) return 0;
        double fall = 1 - u;
        return releaseFrom_ * fall * fall * fall;
    }

  private:
    double held(double t) const {
        if (t < attack_) return t / attack_;
        if (env_.decay <= 0) return env_.sustain;
        double u = (t - attack_) / env_.decay;
        if (u >= 1) return env_.sustain;
        double fall = 1 - u;
        return env_.sustain + (1 - env_.sustain) * fall * fall * fall;
    }

    Envelope env_;
    double gate_;
    double attack_;
    double releaseFrom_;
};

// ---------------------------------------------------------------------------------------------------
// 5. Note renderer
// ---------------------------------------------------------------------------------------------------

// Where notes are written: a dry stereo bus and the echo's send bus, holding the frames [begin,
// begin + frames()) of a sound `loop` frames long (an effect is held whole). In a loop the writes
// wrap around, so a note ringing past the end sounds at the start and the loop point is seamless;
// what lands outside the frames held is left out.
struct Mix {
    std::vector<float> left, right, sendLeft, sendRight;
    bool wrap = false;
    std::size_t begin = 0, loop = 0;
    std::size_t frames() const { return left.size(); }
    // A whole effect; without `sends` (no voice sends to the echo) the send bus stays empty.
    void resize(std::size_t n, bool sends) {
        hold(0, n, n);
        if (!sends) sendLeft = {}, sendRight = {};
    }
    void hold(std::size_t first, std::size_t n, std::size_t loopFrames) {
        begin = first, loop = loopFrames;
        left.assign(n, 0), right.assign(n, 0), sendLeft.assign(n, 0), sendRight.assign(n, 0);
    }
};

// The mono bus of a layer summed before it is filtered (see filtersAsWhole), held like a Mix.
struct Bus {
    std::vector<float> samples;
    std::size_t begin = 0, loop = 0;
    void hold(std::size_t first, std::size_t n, std::size_t loopFrames) {
        begin = first, loop = loopFrames;
        samples.assign(n, 0);
    }
};

// Calls put(offset in the block, index in the frames held, count) for the part of a block of
// `count` frames, written from loop frame `at` on (wrapping at `loop`), that lands in the frames
// [begin, end) held.
template <class Put>
void forFramesHeld(std::size_t at, std::size_t count, std::size_t loop, std::size_t begin, std::size_t end,
                   Put put) {
    const std::size_t first = std::min(count, loop - at);
    const std::size_t pieces[2][2] = {{at, 0}, {0, first}}; // loop frame, offset in the block
    const std::size_t lengths[2] = {first, count - first};
    for (int k = 0; k < 2; ++k) {
        const std::size_t from = std::max(pieces[k][0], begin), to = std::min(pieces[k][0] + lengths[k], end);
        if (from < to) put(pieces[k][1] + from - pieces[k][0], from - begin, to - from);
    }
}

// How many of a note's first `total` frames, written from loop frame `at` on (wrapping at `loop`),
// must be made for every one that lands in [begin, end): 0 when none does.
std::size_t framesNeeded(std::size_t at, std::size_t total, std::size_t loop, std::size_t begin,
                         std::size_t end) {
    std::size_t needed = 0;
    for (std::size_t shift : {std::size_t{0}, loop}) { // the frames held, and where wrapped writes land
        const std::size_t from = std::max(at, begin + shift), to = std::min(at + total, end + shift);
        if (from < to) needed = std::max(needed, to - at);
    }
    return needed;
}

// Frames of a note's sound, release included (one more, so a tail is never cut short).
std::size_t noteFrames(double seconds) {
    return static_cast<std::size_t>(std::ceil(seconds * sampleRate)) + 1;
}

double noteLength(const Patch& patch, double gate) {
    return EnvelopeShape(patch.env, gate).length();
}

struct NoteRequest {
    double hz = 440;
    double gate = 0.1;
    double level = 1.0;
    std::size_t start = 0;
    std::uint32_t seed = 1;
};

// Equal-power panning, scaled so that the middle is full level on both sides.
double panLeft(const Patch& patch) {
    return std::cos((patch.pan + 1) * pi / 4) * std::sqrt(2.0);
}
double panRight(const Patch& patch) {
    return std::sin((patch.pan + 1) * pi / 4) * std::sqrt(2.0);
}

class NoteRenderer {
  public:
    NoteRenderer(const Patch& patch, const NoteRequest& request)
        : p_(patch), r_(request), shape_(patch.env, request.gate), filter_(patch.filter, patch.q),
          noise_(request.seed) {
        copies_ = patch.wave == Wave::Noise ? 1 : patch.unison;
        for (int c = 0; c < copies_; ++c) {
            double spread = copies_ == 1 ? 0.0 : (2.0 * c / (copies_ - 1) - 1.0);
            ratio_[static_cast<std::size_t>(c)] = std::pow(2.0, spread * patch.detune / 1200.0);
            phase_[static_cast<std::size_t>(c)] = copies_ == 1 ? 0u : noise_.next();
        }
        double level = request.level * patch.gain / std::sqrt(static_cast<double>(copies_));
        level_ = static_cast<float>(level);
        gainLeft_ = static_cast<float>(panLeft(patch) * level);
        gainRight_ = static_cast<float>(panRight(patch) * level);
        driveNorm_ = patch.drive > 0 ? 1.0f / softClip(static_cast<float>(patch.drive)) : 1.0f;
        filter_.tune(patch.cutoff);
    }

    void renderInto(Mix& mix) {
        renderBlocks(mix.loop, mix.wrap, mix.begin, mix.begin + mix.frames(),
                     [&](const float* samples, std::size_t count, std::size_t index) {
                         forFramesHeld(index, count, mix.loop, mix.begin, mix.begin + mix.frames(),
                                       [&](std::size_t from, std::size_t at, std::size_t n) {
                                           addSpan(samples + from, n, at, mix);
                                       });
                         return (index + count) % mix.loop;
                     });
    }

    // Unfiltered and unpanned, into the mono bus of the note's layer (see filtersAsWhole).
    void renderIntoBus(Bus& bus) {
        filterLater_ = true;
        const std::size_t end = bus.begin + bus.samples.size();
        renderBlocks(bus.loop, true, bus.begin, end,
                     [&](const float* samples, std::size_t count, std::size_t index) {
                         forFramesHeld(index, count, bus.loop, bus.begin, end,
                                       [&](std::size_t from, std::size_t at, std::size_t n) {
                                           for (std::size_t i = 0; i < n; ++i)
                                               bus.samples[at + i] += samples[from + i] * level_;
                                       });
                         return (index + count) % bus.loop;
                     });
    }

  private:
    static constexpr std::size_t block = 16;

    // Makes the note block by block and hands each to `write`, up to the last block that lands in
    // the frames [begin, end) held: the blocks made are the same whatever is held.
    template <class Write>
    void renderBlocks(std::size_t frames, bool wrap, std::size_t begin, std::size_t end, Write write) {
        if (frames == 0) return;
        std::size_t total = noteFrames(shape_.length());
        if (wrap)
            total = std::min(total, frames);
        else
            total = r_.start < frames ? std::min(total, frames - r_.start) : 0;
        std::size_t index = r_.start % frames;
        const std::size_t needed = framesNeeded(index, total, frames, begin, end);
        total = std::min(total, (needed + block - 1) / block * block);
        std::array<float, block> samples{};
        for (std::size_t done = 0; done < total; done += block) {
            std::size_t count = std::min(block, total - done);
            prepareBlock(static_cast<double>(done) / sampleRate);
            samples.fill(0.0f);
            oscillators(samples.data());
            shapeBlock(samples.data(), count);
            applyEnvelope(samples.data(), count, done);
            index = write(samples.data(), count, index);
        }
    }

    // Pitch and filter move at block rate: smooth to the ear, and cheap.
    void prepareBlock(double t) {
        double semitones = 0;
        if (p_.sweepSemitones != 0) {
            double span = p_.sweepTime > 0 ? p_.sweepTime : std::max(r_.gate, 0.001);
            double u = std::min(t / span, 1.0);
            semitones += p_.sweepSemitones * (1 - std::pow(1 - u, p_.sweepCurve));
        }
        if (p_.vibratoCents > 0) semitones += p_.vibratoCents / 100 * std::sin(2 * pi * p_.vibratoRate * t);
        double hz = r_.hz * (semitones != 0 ? std::pow(2.0, semitones / 12) : 1.0);
        for (int c = 0; c < copies_; ++c)
            step_[static_cast<std::size_t>(c)] =
                phaseStep(hz * ratio_[static_cast<std::size_t>(c)] / sampleRate);
        ringStep_ = phaseStep(hz * p_.ring / sampleRate);
        if (p_.filter != FilterType::None && p_.cutoffEnd > 0) {
            double span = p_.cutoffTime > 0 ? p_.cutoffTime : std::max(shape_.length(), 0.001);
            double u = std::min(t / span, 1.0);
            filter_.tune(p_.cutoff * std::pow(p_.cutoffEnd / p_.cutoff, u));
        }
    }

    // Always a whole block, so the loops have a fixed length and run several samples at a time; the
    // last block of a note uses only its first samples.
    void oscillators(float* out) {
        switch (p_.wave) {
        case Wave::Sine:
            return addCopies<Wave::Sine>(out);
        case Wave::Square:
            return addCopies<Wave::Square>(out);
        case Wave::Saw:
            return addCopies<Wave::Saw>(out);
        case Wave::Triangle:
            return addCopies<Wave::Triangle>(out);
        case Wave::Noise:
            for (std::size_t i = 0; i < block; ++i) out[i] = noise_.bipolar();
            return;
        }
    }

    template <Wave wave> void addCopies(float* out) {
        for (std::size_t c = 0; c < static_cast<std::size_t>(copies_); ++c) {
            std::array<float, block> shape;
            rawWave<wave>(shape.data(), phase_[c], step_[c]);
            if constexpr (wave == Wave::Saw || wave == Wave::Square)
                smoothEdges<wave>(shape.data(), phase_[c], step_[c]);
            for (std::size_t i = 0; i < block; ++i) out[i] += shape[i];
            phase_[c] += step_[c] * static_cast<Phase>(block);
        }
    }

    // The plain wave shape, with hard edges.
    template <Wave wave> void rawWave(float* shape, Phase phase, Phase step) const {
        if constexpr (wave == Wave::Sine) {
            const auto& table = sineTable();
            for (std::size_t i = 0; i < block; ++i, phase += step) shape[i] = sineAt(table, phase);
        } else if constexpr (wave == Wave::Saw) {
            for (std::size_t i = 0; i < block; ++i, phase += step)
                shape[i] = 2.0f * phaseToUnit(phase) - 1.0f;
        } else if constexpr (wave == Wave::Square) {
            const float width = static_cast<float>(p_.width), offset = 2.0f * width - 1.0f;
            for (std::size_t i = 0; i < block; ++i, phase += step)
                shape[i] = (phaseToUnit(phase) < width ? 1.0f : -1.0f) - offset;
        } else {
            for (std::size_t i = 0; i < block; ++i, phase += step) {
                float centred = phaseToUnit(phase) - 0.5f;
                shape[i] = 1.0f - 4.0f * (centred < 0 ? -centred : centred);
            }
        }
    }

    // Rounds off the edges of a saw or square over the samples either side of each jump, which
    // keeps high notes from aliasing. Only those few samples change.
    template <Wave wave> void smoothEdges(float* shape, Phase phase, Phase step) const {
        const float inverseDt = 1.0f / phaseToUnit(step);
        const Phase fall = static_cast<Phase>(p_.width * phaseTurn);
        for (std::size_t i = 0; i < block; ++i, phase += step) {
            if (nearEdge(phase, step))
                shape[i] += wave == Wave::Saw ? -edgeAt(phase, inverseDt) : edgeAt(phase, inverseDt);
            if (wave == Wave::Square && nearEdge(phase - fall, step))
                shape[i] -= edgeAt(phase - fall, inverseDt);
        }
    }

    void shapeBlock(float* samples, std::size_t count) {
        if (p_.ring > 0) {
            const auto& table = sineTable();
            for (std::size_t i = 0; i < count; ++i) {
                samples[i] *= sineAt(table, ringPhase_);
                ringPhase_ += ringStep_;
            }
        }
        if (!filterLater_) filter_.process(samples, count);
        if (p_.drive > 0) {
            const float drive = static_cast<float>(p_.drive);
            for (std::size_t i = 0; i < count; ++i) samples[i] = softClip(samples[i] * drive) * driveNorm_;
        }
    }

    // The envelope is exact at block edges and straight in between.
    void applyEnvelope(float* samples, std::size_t count, std::size_t done) {
        double t0 = static_cast<double>(done) / sampleRate,
               t1 = static_cast<double>(done + count) / sampleRate;
        float env = static_cast<float>(shape_.at(t0));
        float envStep = (static_cast<float>(shape_.at(t1)) - env) / static_cast<float>(count);
        for (std::size_t i = 0; i < block; ++i) samples[i] *= env + envStep * static_cast<float>(i);
    }

    void addSpan(const float* samples, std::size_t count, std::size_t index, Mix& mix) const {
        float* left = mix.left.data() + index;
        float* right = mix.right.data() + index;
        for (std::size_t i = 0; i < count; ++i)
            left[i] += samples[i] * gainLeft_, right[i] += samples[i] * gainRight_;
        if (p_.send <= 0) return;
        const float sendLeft = gainLeft_ * static_cast<float>(p_.send);
        const float sendRight = gainRight_ * static_cast<float>(p_.send);
        float* toLeft = mix.sendLeft.data() + index;
        float* toRight = mix.sendRight.data() + index;
        for (std::size_t i = 0; i < count; ++i)
            toLeft[i] += samples[i] * sendLeft, toRight[i] += samples[i] * sendRight;
    }

    const Patch& p_;
    NoteRequest r_;
    EnvelopeShape shape_;
    VoiceFilter filter_;
    Noise noise_;
    int copies_ = 1;
    std::array<double, 7> ratio_{};
    std::array<Phase, 7> phase_{}, step_{};
    Phase ringPhase_ = 0, ringStep_ = 0;
    float level_ = 0, gainLeft_ = 0, gainRight_ = 0, driveNorm_ = 1;
    bool filterLater_ = false;
};

void renderNote(const Patch& patch, const NoteRequest& request, Mix& mix) {
    NoteRenderer(patch, request).renderInto(mix);
}

// ---------------------------------------------------------------------------------------------------
// 6. Sound renderer
// ---------------------------------------------------------------------------------------------------

// A stereo feedback delay with a darker repeat each time round; the two sides use slightly different
// times for width. A loop runs twice round it, so the echo at the start already carries the end of
// the loop; it may be fed a stretch at a time.
class EchoLine {
  public:
    explicit EchoLine(const Echo& echo)
        : left_(static_cast<std::size_t>(echo.time * sampleRate), 0),
          right_(static_cast<std::size_t>(echo.time * 1.13 * sampleRate), 0),
          feedback_(static_cast<float>(echo.feedback)),
          pole_(static_cast<float>(1.0 - std::exp(-2 * pi * echo.damp / sampleRate))) {}

    bool sounds() const { return !left_.empty() && !right_.empty(); }

    // The sends of the frames held go in; with `output`, what comes out is added to the dry mix.
    void run(Mix& mix, bool output) {
        const std::size_t delayLeft = left_.size(), delayRight = right_.size();
        for (std::size_t i = 0; i < mix.frames(); ++i) {
            float outLeft = left_[readLeft_], outRight = right_[readRight_];
            dampLeft_ += pole_ * (outLeft - dampLeft_);
            dampRight_ += pole_ * (outRight - dampRight_);
            left_[readLeft_] = mix.sendLeft[i] + dampRight_ * feedback_; // cross-fed: the echo wanders
            right_[readRight_] = mix.sendRight[i] + dampLeft_ * feedback_;
            if (++readLeft_ == delayLeft) readLeft_ = 0;
            if (++readRight_ == delayRight) readRight_ = 0;
            if (output) mix.left[i] += outLeft, mix.right[i] += outRight;
        }
    }

  private:
    std::vector<float> left_, right_;
    float feedback_, pole_;
    float dampLeft_ = 0, dampRight_ = 0;
    std::size_t readLeft_ = 0, readRight_ = 0;
};

// An effect's echo; one whose voices send nothing to it has no send bus and stays dry.
void applyEcho(const Echo& echo, Mix& mix) {
    EchoLine line(echo);
    if (line.sounds() && !mix.sendLeft.empty()) line.run(mix, true);
}

double echoTail(const Echo& echo) {
    if (!echo.on || echo.feedback <= 0) return echo.on ? echo.time * 1.13 : 0.0;
    double rounds = std::ceil(std::log(0.001) / std::log(echo.feedback));
    return echo.time * 1.13 * (rounds + 1);
}

double effectLength(const SoundRecipe& sound) {
    double end = 0;
    bool sends = false;
    for (const EffectVoice& voice : sound.voices) {
        double gate = voice.gate >= 0 ? voice.gate : voice.patch.env.attack + voice.patch.env.decay;
        double last = voice.at + voice.interval * (voice.repeats - 1) +
                      voice.arp * static_cast<double>(voice.notes.size() - 1);
        end = std::max(end, last + noteLength(voice.patch, gate));
        sends = sends || voice.patch.send > 0;
    }
    return end + (sends ? echoTail(sound.echo) : 0.0);
}

void renderEffect(const SoundRecipe& sound, Mix& mix) {
    const bool sends = std::any_of(sound.voices.begin(), sound.voices.end(),
                                   [](const EffectVoice& voice) { return voice.patch.send > 0; });
    mix.resize(static_cast<std::size_t>(std::ceil(effectLength(sound) * sampleRate)) + 1, sends);
    std::uint32_t seed = mixSeed(0x5eed, static_cast<std::uint32_t>(sound.number));
    for (std::size_t v = 0; v < sound.voices.size(); ++v) {
        const EffectVoice& voice = sound.voices[v];
        double gate = voice.gate >= 0 ? voice.gate : voice.patch.env.attack + voice.patch.env.decay;
        double level = 1.0;
        for (int r = 0; r < voice.repeats; ++r, level *= voice.repeatGain) {
            for (std::size_t n = 0; n < voice.notes.size(); ++n) {
                double start = voice.at + voice.interval * r + voice.arp * static_cast<double>(n);
                NoteRequest request{
                    voice.notes[n], gate, level, static_cast<std::size_t>(std::lround(start * sampleRate)),
                    mixSeed(seed,
                            static_cast<std::uint32_t>((v * 64 + static_cast<std::size_t>(r)) * 16 + n))};
                renderNote(voice.patch, request, mix);
            }
        }
    }
}

double barSeconds(const SoundRecipe& sound) {
    return 4 * 60.0 / sound.tempo;
}

// The notes one layer of a track plays over the whole loop.
std::vector<NoteRequest> layerNotes(const SoundRecipe& sound, const Track& track, const Patch& layer,
                                    std::uint32_t seed, std::size_t frames) {
    std::vector<NoteRequest> notes;
    double bar = barSeconds(sound);
    double shift = std::pow(2.0, layer.transpose / 12);
    int repeats = static_cast<int>(std::lround(sound.bars / track.patternBars));
    for (int r = 0; r < repeats; ++r) {
        for (const NoteEvent& event : track.events) {
            double startBar = r * track.patternBars + event.startBar;
            std::size_t start = static_cast<std::size_t>(std::lround(startBar * bar * sampleRate)) % frames;
            double gate = event.lengthBars * bar, level = event.velocity * track.gain;
            if (event.notes.empty()) notes.push_back({layer.note, gate, level, start, 0});
            for (double hz : event.notes) notes.push_back({hz * shift, gate, level, start, 0});
        }
    }
    for (std::size_t i = 0; i < notes.size(); ++i)
        notes[i].seed = mixSeed(seed, static_cast<std::uint32_t>(i));
    return notes;
}

// A layer whose notes overlap a lot (pads, chords) and whose filter is fixed and clean is summed
// first and filtered once, so its cost does not grow with the number of notes sounding. Its envelope
// then comes before the filter rather than after; with the slow envelopes of such layers the ear
// cannot tell.
bool filtersAsWhole(const Patch& layer, const std::vector<NoteRequest>& notes, std::size_t frames) {
    if (layer.filter == FilterType::None || layer.cutoffEnd > 0 || layer.drive > 0) return false;
    double noteFrames = 0;
    for (const NoteRequest& note : notes) noteFrames += noteLength(layer, note.gate) * sampleRate;
    return noteFrames > 2.0 * static_cast<double>(frames);
}

void panInto(const Patch& layer, const Bus& bus, Mix& mix) {
    const float left = static_cast<float>(panLeft(layer)), right = static_cast<float>(panRight(layer));
    const float send = static_cast<float>(layer.send);
    for (std::size_t i = 0; i < bus.samples.size(); ++i) {
        const float b = bus.samples[i];
        mix.left[i] += b * left, mix.right[i] += b * right;
        mix.sendLeft[i] += b * left * send, mix.sendRight[i] += b * right * send;
    }
}

// A music loop made a stretch of frames at a time, in order from its start: every layer of every
// track writes the notes that sound in the stretch, and only the stretch is held, so a minute of
// music takes a few megabytes while it is made instead of the whole loop several times over. A layer
// filtered as a whole keeps its filter running from one stretch into the next; the filter first
// runs over the end of the loop, so the start hears the end and the seam stays clean.
std::size_t loopFrames(const SoundRecipe& sound) {
    return static_cast<std::size_t>(std::lround(sound.bars * barSeconds(sound) * sampleRate));
}

class LoopRenderer {
  public:
    explicit LoopRenderer(const SoundRecipe& sound) : loop_(loopFrames(sound)) {
        if (loop_ == 0) return;
        for (std::size_t t = 0; t < sound.tracks.size(); ++t) {
            const Track& track = sound.tracks[t];
            const std::vector<Patch>& patches = sound.instruments[static_cast<std::size_t>(track.instrument)];
            const std::uint32_t seed = mixSeed(mixSeed(0x5eed, static_cast<std::uint32_t>(sound.number)),
                                               static_cast<std::uint32_t>(t));
            for (std::size_t l = 0; l < patches.size(); ++l) {
                Layer layer;
                layer.patch = &patches[l];
                layer.notes =
                    layerNotes(sound, track, patches[l], mixSeed(seed, static_cast<std::uint32_t>(l)), loop_);
                layer.whole = filtersAsWhole(patches[l], layer.notes, loop_);
                for (const NoteRequest& note : layer.notes)
                    layer.lengths.push_back(std::min(noteFrames(noteLength(patches[l], note.gate)), loop_));
                layers_.push_back(std::move(layer));
            }
        }
    }

    std::size_t frames() const { return loop_; }

    // Back to the loop's start.
    void restart() {
        for (Layer& layer : layers_) {
            if (!layer.whole) continue;
            layer.filter = VoiceFilter(layer.patch->filter, layer.patch->q);
            layer.filter.tune(layer.patch->cutoff);
            const std::size_t leadIn = std::min(loop_, static_cast<std::size_t>(0.5 * sampleRate));
            sumBus(layer, loop_ - leadIn, loop_);
            layer.filter.process(bus_.samples.data(), bus_.samples.size());
        }
    }

    // The dry mix and the sends of the frames [begin, end), the stretch after the one before (or
    // the first after restart()); with `sendsOnly`, the layers that send nothing to the echo are
    // left out.
    void render(std::size_t begin, std::size_t end, bool sendsOnly, Mix& mix) {
        mix.wrap = true;
        mix.hold(begin, end - begin, loop_);
        for (Layer& layer : layers_) {
            if (sendsOnly && layer.patch->send <= 0) continue;
            if (!layer.whole) {
                for (std::size_t n = 0; n < layer.notes.size(); ++n)
                    if (sounds(layer, n, begin, end))
                        NoteRenderer(*layer.patch, layer.notes[n]).renderInto(mix);
                continue;
            }
            sumBus(layer, begin, end);
            layer.filter.process(bus_.samples.data(), bus_.samples.size());
            panInto(*layer.patch, bus_, mix);
        }
    }

  private:
    struct Layer {
        const Patch* patch = nullptr;
        std::vector<NoteRequest> notes;
        std::vector<std::size_t> lengths; // frames of each note
        bool whole = false;
        VoiceFilter filter{FilterType::None, 0.707};
    };

    bool sounds(const Layer& layer, std::size_t n, std::size_t begin, std::size_t end) const {
        return framesNeeded(layer.notes[n].start, layer.lengths[n], loop_, begin, end) > 0;
    }

    void sumBus(const Layer& layer, std::size_t begin, std::size_t end) {
        bus_.hold(begin, end - begin, loop_);
        for (std::size_t n = 0; n < layer.notes.size(); ++n)
            if (sounds(layer, n, begin, end)) NoteRenderer(*layer.patch, layer.notes[n]).renderIntoBus(bus_);
    }

    std::size_t loop_;
    std::vector<Layer> layers_;
    Bus bus_;
};

// Effects lose DC through a gentle high-pass (a mean would shift their silent ends); a loop has no
// ends, so subtracting its mean is exact and keeps the seam (see renderLoopInStretches).
void removeDc(std::vector<float>& channel) {
    float previousIn = 0, previousOut = 0;
    for (float& s : channel) {
        float out = s - previousIn + 0.9995f * previousOut;
        previousIn = s;
        previousOut = out;
        s = out;
    }
}

// An effect ends where its tail sinks below -54 dBFS (echo repeats ring on far below that); a few
// milliseconds of fade make the cut inaudible.
std::size_t audibleFrames(const Mix& mix, float scale) {
    const float floor = 0.002f * 32767.0f;
    std::size_t frames = mix.frames();
    while (frames > 0 && std::abs(mix.left[frames - 1] * scale) < floor &&
           std::abs(mix.right[frames - 1] * scale) < floor)
        --frames;
    return frames;
}

void fadeOut(Mix& mix, std::size_t frames) {
    std::size_t fade = std::min<std::size_t>(frames, static_cast<std::size_t>(0.005 * sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        float level = static_cast<float>(i) / static_cast<float>(fade);
        mix.left[frames - 1 - i] *= level;
        mix.right[frames - 1 - i] *= level;
    }
}

// Clamps to +-32767, so -32768 never comes out of a healthy render; a value that is not a number
// (a fault upstream) comes out as exactly that, where a test can see it instead of hearing it.
std::int16_t toSample(float value) {
    if (!std::isfinite(value)) return -32768;
    value = std::clamp(value, -32767.0f, 32767.0f);
    return static_cast<std::int16_t>(value + (value >= 0 ? 0.5f : -0.5f));
}

float peakOf(const Mix& mix) {
    float peak = 0;
    for (std::size_t i = 0; i < mix.frames(); ++i)
        peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
    return peak;
}

// Saturates the loudest parts of the whole sound: denser and louder for the same peak, as an impact
// needs to be over the music.
void applyMasterDrive(double drive, Mix& mix) {
    float peak = peakOf(mix);
    if (drive <= 0 || peak <= 0) return;
    const float gain = static_cast<float>(drive) / peak, norm = 1.0f / softClip(static_cast<float>(drive));
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        mix.left[i] = softClip(mix.left[i] * gain) * norm;
        mix.right[i] = softClip(mix.right[i] * gain) * norm;
    }
}

float scaleFor(float peak) {
    return peak > 0 ? static_cast<float>(peakTarget * 32767.0) / peak : 0.0f;
}

Pcm effectPcm(Mix& mix, double masterDrive) {
    removeDc(mix.left);
    removeDc(mix.right);
    applyMasterDrive(masterDrive, mix);
    float scale = scaleFor(peakOf(mix));
    std::size_t frames = audibleFrames(mix, scale);
    fadeOut(mix, frames);
    Pcm pcm;
    pcm.samples.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        pcm.samples[2 * i] = toSample(mix.left[i] * scale);
        pcm.samples[2 * i + 1] = toSample(mix.right[i] * scale);
    }
    return pcm;
}

// Each side's mean and its lowest and highest sample.
struct SideLevels {
    double sum = 0;
    float low = std::numeric_limits<float>::infinity(), high = -low;
    void add(float s) {
        sum += s;
        low = std::min(low, s), high = std::max(high, s);
    }
    // The largest |s - mean|: subtracting in floats keeps the order of the samples, so one of the
    // two ends has it.
    float peakAround(float mean) const { return std::max(std::abs(high - mean), std::abs(low - mean)); }
};

// A music loop, a stretch at a time into `write`, with the same samples as the whole loop made at
// once gives, and only a stretch held. The loop is then made three times over: once for the sends
// alone, so the echo has run round the loop once and its start carries the loop's end; once for
// the levels (each side's mean, which is taken off, and the peak, which sets the scale); and once
// into samples. A master drive needs its peak after the drive: one more time.
void renderLoopInStretches(const SoundRecipe& sound, const LoopWriter& write, std::size_t stretch) {
    LoopRenderer loop(sound);
    const std::size_t frames = loop.frames();
    if (frames == 0) return;
    stretch = std::max<std::size_t>(stretch, 1);
    Mix mix;
    std::optional<EchoLine> echo;
    if (sound.echo.on) echo.emplace(sound.echo);
    if (echo && !echo->sounds()) echo.reset();
    // The whole loop as one stretch is made once and kept (quicker, and far more memory).
    const bool whole = stretch >= frames;
    if (whole) {
        loop.restart();
        loop.render(0, frames, false, mix);
        if (echo) echo->run(mix, false), echo->run(mix, true);
    } else if (echo) {
        loop.restart();
        for (std::size_t begin = 0; begin < frames; begin += stretch) {
            loop.render(begin, std::min(frames, begin + stretch), true, mix);
            echo->run(mix, false);
        }
    }
    // Hands each stretch of the finished mix (notes and echo) to `use`, in order.
    const auto eachStretch = [&](const auto& use) {
        if (whole) return use();
        std::optional<EchoLine> line = echo;
        loop.restart();
        for (std::size_t begin = 0; begin < frames; begin += stretch) {
            loop.render(begin, std::min(frames, begin + stretch), false, mix);
            if (line) line->run(mix, true);
            use();
        }
    };

    SideLevels left, right;
    eachStretch([&] {
        for (std::size_t i = 0; i < mix.frames(); ++i) left.add(mix.left[i]), right.add(mix.right[i]);
    });
    const float meanLeft = static_cast<float>(left.sum / static_cast<double>(frames));
    const float meanRight = static_cast<float>(right.sum / static_cast<double>(frames));
    float peak = std::max({0.0f, left.peakAround(meanLeft), right.peakAround(meanRight)});

    const bool drive = sound.masterDrive > 0 && peak > 0;
    const float gain = drive ? static_cast<float>(sound.masterDrive) / peak : 1.0f;
    const float norm = drive ? 1.0f / softClip(static_cast<float>(sound.masterDrive)) : 1.0f;
    const auto finished = [&](float s, float mean) {
        return drive ? softClip((s - mean) * gain) * norm : s - mean;
    };
    if (drive) {
        peak = 0;
        eachStretch([&] {
            for (std::size_t i = 0; i < mix.frames(); ++i)
                peak = std::max({peak, std::abs(finished(mix.left[i], meanLeft)),
                                 std::abs(finished(mix.right[i], meanRight))});
        });
    }

    const float scale = scaleFor(peak);
    std::vector<std::int16_t> samples;
    eachStretch([&] {
        samples.resize(mix.frames() * 2);
        for (std::size_t i = 0; i < mix.frames(); ++i) {
            samples[2 * i] = toSample(finished(mix.left[i], meanLeft) * scale);
            samples[2 * i + 1] = toSample(finished(mix.right[i], meanRight) * scale);
        }
        write(samples.data(), mix.frames());
    });
}

} // namespace
} // namespace synth_detail

// ---------------------------------------------------------------------------------------------------
// SoundBook
// ---------------------------------------------------------------------------------------------------

SoundBook SoundBook::parse(std::string_view text, std::string_view fileName) {
    SoundBook book;
    book.sounds_ = synth_detail::RecipeParser(fileName).parse(text);
    return book;
}

bool SoundBook::has(int number) const {
    return sounds_.count(number) > 0;
}

std::string SoundBook::name(int number) const {
    auto found = sounds_.find(number);
    return found == sounds_.end() ? std::string() : found->second->name;
}

bool SoundBook::isMusic(int number) const {
    auto found = sounds_.find(number);
    return found != sounds_.end() && found->second->music;
}

SoundMixing SoundBook::mixing(int number) const {
    auto found = sounds_.find(number);
    return found == sounds_.end() ? SoundMixing{} : found->second->mixing;
}

Pcm SoundBook::render(int number) const {
    auto found = sounds_.find(number);
    if (found == sounds_.end()) return Pcm{};
    const SoundRecipe& sound = *found->second;
    if (sound.music) {
        Pcm pcm;
        pcm.loop = true;
        const std::size_t frames = synth_detail::loopFrames(sound);
        pcm.samples.reserve(frames * 2);
        synth_detail::renderLoopInStretches(
            sound,
            [&](const std::int16_t* samples, std::size_t count) {
                pcm.samples.insert(pcm.samples.end(), samples, samples + count * 2);
            },
            frames);
        return pcm;
    }
    synth_detail::Mix mix;
    synth_detail::renderEffect(sound, mix);
    if (sound.echo.on) synth_detail::applyEcho(sound.echo, mix);
    return synth_detail::effectPcm(mix, sound.masterDrive);
}

bool SoundBook::renderLoop(int number, const LoopWriter& write, std::size_t stretchFrames) const {
    auto found = sounds_.find(number);
    if (found == sounds_.end() || !found->second->music) return false;
    synth_detail::renderLoopInStretches(*found->second, write, stretchFrames);
    return true;
}

} // namespace kv
