// The state dump of the scripted driver: one JSON object with the frame, the room, every shared
// global, the active instances per kind, the console line, the sounds played and what the device
// services were asked for.
#pragma once
#include <string>

namespace kv {
class Game;
namespace headless {
struct HeadlessPlatform;
}
} // namespace kv

namespace kv::app {

std::string stateDump(Game& game, const headless::HeadlessPlatform& platform);
// A JSON string literal: quotes, backslashes and control characters escaped, UTF-8 kept, bytes
// that are not UTF-8 replaced by U+FFFD so the output always parses.
std::string jsonString(const std::string& text);
// A JSON number in its shortest exact form; null for NaN and infinities.
std::string jsonNumber(double value);

} // namespace kv::app
