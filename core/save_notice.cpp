// The messages about save files that cannot be read or written.
#include "core/save_notice.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/strings.h"

namespace kv {

namespace {

// The player's language; before the start has read it (a first run writes its choice at once),
// the first run's choice by region.
int playerLanguage(World& world) {
    if (world.globals().has(gl::mevcutdil)) return languageOf(world.globals().get(gl::mevcutdil));
    const bool turkish = world.services().device && world.services().device->region() == "TR";
    return turkish ? 1 : 2;
}

} // namespace

std::string saveFilesMessage(World& world, const char* key, const std::vector<std::string>& paths) {
    const StringTables& tables = stringTables(world);
    const int language = playerLanguage(world);
    std::string message = drawnText(tables.text(language, key)) + "\n";
    std::string dir;
    for (const std::string& path : paths) {
        const std::size_t slash = path.rfind('/');
        message += "\n" + tables.text(language, "yukleyici_kayitdosyasi") + " " + path.substr(slash + 1);
        if (slash != std::string::npos) dir = path.substr(0, slash + 1);
    }
    // Both save files stand in the data directory.
    if (!dir.empty()) message += "\n" + tables.text(language, "yukleyici_kayitklasoru") + " " + dir;
    return message;
}

void tellOfUnwritableSave(World& world, const std::string& path) {
    Game* game = dynamic_cast<Game*>(world.owner);
    Services& services = world.services();
    if (!game || !services.dialogs || game->toldOfUnwritableSave) return;
    if (services.files && services.files->tellsOfRefusedWrites()) return;
    game->toldOfUnwritableSave = true;
    services.dialogs->message(saveFilesMessage(world, "yukleyici_kayityazilamadi", {path}));
}

} // namespace kv
