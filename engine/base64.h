// Base64 of RFC 4648 (standard alphabet, "=" padding), for texts.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace kv {

std::string base64Encode(std::string_view bytes);
// Decodes strictly: blanks around the text are ignored; a wrong character, a wrong length or
// misplaced padding gives no value.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace kv
