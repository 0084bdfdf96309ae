// The level cards and the level-start script. A card reads its level's state once, when it is
// created; it never writes a file (the level end saves the states) and plays no sound.
#include "selection/cards.h"
#include "core/fader.h"
#include "core/game.h"
#include "core/globals_names.h"
#include "core/rooms.h"
#include "core/save.h"

namespace kv {

namespace {

constexpr int kLastFrame = 4; // frames: 0 locked, 1 open, 2 to 4 one to three stars

// The frame of a state: its own for 0 to 4, the locked frame for anything else.
double frameOf(double state) {
    const bool known = state >= 0 && state <= kLastFrame && state == static_cast<int>(state);
    return known ? state : 0;
}

} // namespace

void Sr_GK_sabitler(World& world, const Value& gorev, const Value& bolumadi, const Value& bolumno) {
    Globals& g = world.globals();
    g[gl::oyunmodu_sonsuzluk] = 0;
    g[gl::hudislem] = 0;
    g[gl::dalga] = 1;
    g[gl::oynanangorev] = gorev;
    g[gl::oynananbolum] = bolumadi;
    g[gl::gidilenbolum] = bolumno;
    for (GlobalName counter :
         {gl::veri_toplananmetal, gl::veri_harcanilanmuhimmat, gl::veri_kullanilanozelguc,
          gl::veri_oldurulendusman, gl::veri_toplananaltin, gl::manyetikaltin})
        g[counter] = 0;
}

void LevelCard::create() {
    yukle = 0;
    pratik = 0;
    press.bas = 0;
    sprite_index = sprite("Sr_gorevkutusu");
    font_ = world().fonts().byName("Fnt_gorevkutusu");
    image_speed = 0;
    readState();
    g()[gl::gidilengorev] = row_.mission;
    g()[gl::gorevyildizlari] = row_.starKey;
    gorev = row_.section;
    bolumadi = row_.key;
    bolumno = row_.number;
    image_index = frameOf(bolumdurumu);
}

// The state under the level's key, or the row's own when the key is missing or does not decode;
// the per-level global named like the key gets its decoded text.
void LevelCard::readState() {
    ProgressFile progress(world());
    const ProgressKey state = save::levelState(row_.section, row_.key);
    const bool stored = progress.has(state);
    kayitmetni = stored ? progress.plain(state, "") : encodeNumber(row_.missingState);
    bolumdurumu = progress.number(state, row_.missingState);
    std::string text = progress.numberText(state);
    progress.close();
    if (text.empty()) text = savedNumberText(bolumdurumu);
    g()[gl::levelKeyGlobal(row_.key)] = text;
}

void LevelCard::step() {
    if (press.step(*this)) yukle = 1;
    if ((yukle == 1 || pratik == 1) && bolumdurumu != 0) startLevel();
}

void LevelCard::startLevel() {
    writeLevelParameters();
    Sr_GK_sabitler(world(), gorev, bolumadi, bolumno);
    requestRoom(world(), room::Rm_Bolumyukleyici);
}

void LevelCard::writeLevelParameters() {
    Globals& g = this->g();
    g[gl::istenilenharita] = row_.mapRoom;
    g[gl::gorevkutusu] = kindName();
    const std::size_t slots = row_.paths.size();
    g[gl::path1] = 1;
    g[gl::kullanilacakpath] = row_.paths[0];
    g[gl::path2] = slots >= 2 ? 1 : 0;
    if (slots >= 2) g[gl::kullanilacakpath2] = row_.paths[1];
    g[gl::path3] = slots >= 3 ? 1 : 0;
    if (slots >= 3) g[gl::kullanilacakpath3] = row_.paths[2];
    g[gl::maxdalga] = row_.waves;
    g[gl::dalgaperdusman] = row_.enemiesPerWave;
    g[gl::zorluk] = row_.difficulty;
    g[gl::altin] = row_.gold;
    g[gl::sonrakibolum] = row_.hasNext ? 1 : 0;
    if (row_.hasNext) {
        g[gl::sonrakibolumno] = row_.nextKey;
        g[gl::sonrakibolumkutusu] = row_.nextKindName;
    }
}

void LevelCard::draw() {
    canvas().sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                    image_alpha);
    TextStyle style;
    style.color = colors::white;
    style.alpha = image_alpha;
    const TextBox plate =
        spriteTextRoom(world().sprites().info(sprite_index), x, y, image_xscale, image_yscale);
    canvas().textInBox(font_, plate, std::to_string(bolumno), style, BoxedText{.padding = 4});
}

void registerCards(Game& game, const LevelTable& table) {
    for (const LevelRow& row : table.rows) game.kinds().add<LevelCard>(row.kindName, row);
    for (const std::string& name : table.kindsWithoutRow) game.kinds().add<CardWithoutLevel>(name);
}

} // namespace kv
