// The declared names of the shared globals, by group: the one place that spells them. Game code
// reads and writes a shared global only through these (`g()[gl::dalga]`, `g().num(gl::zorluk)`),
// so a misspelt name does not compile; scripts/check-global-names.sh keeps text names out of the
// game folders. A new shared global gets its line here, in its group.
//
// Globals named at run time (one per level, named like the level's save key) are built by one
// function below.
#pragma once
#include "engine/globals.h"
#include <string>

namespace kv::gl {

// The identifier is the global's name, so the two can never differ.
#define KV_GLOBAL(name)                                                                                      \
    inline constexpr GlobalName name {                                                                       \
#name                                                                                                \
    }

// ---- the two save-file paths ----
KV_GLOBAL(dy_ayarlar);  // the settings file
KV_GLOBAL(dy_kayitlar); // the progress file

// ---- the language and the nickname ----
KV_GLOBAL(mevcutdil); // 1, 2 or 3, as the number or its text
KV_GLOBAL(nickname);  // the games service's name of the player; "" until it answers

// ---- the balance tables' shared prices and limits ----
KV_GLOBAL(OzelBirim_Maxseviye);
KV_GLOBAL(Simsek_Maxseviye);
KV_GLOBAL(Natak_Maxseviye);
KV_GLOBAL(OzelBirim_YukseltmeFiyati);
KV_GLOBAL(Simsek_YukseltmeFiyati);
KV_GLOBAL(Natak_YukseltmeFiyati);
KV_GLOBAL(Fiyat_ogkullanim_ozelbirim);
KV_GLOBAL(Fiyat_ogkullanim_simsek);
KV_GLOBAL(Fiyat_ogkullanim_nukleeratak);
KV_GLOBAL(Fiyat_altinmiknatisi);
KV_GLOBAL(Fiyat_sanscekici);
KV_GLOBAL(Fiyat_kontak);
KV_GLOBAL(Fiyat_celikyelek);
KV_GLOBAL(Fiyat_yakitbidonu);
KV_GLOBAL(Birim_Tank_Fiyat);
KV_GLOBAL(Birim_Buz_Fiyat);
KV_GLOBAL(Birim_Uzun_Fiyat);
KV_GLOBAL(Birim_Nukleer_Fiyat);
KV_GLOBAL(Fiyat_temizlik);
KV_GLOBAL(Fiyat_takviye1);
KV_GLOBAL(takviye1yuzdesi);
KV_GLOBAL(Fiyat_takviye2);
KV_GLOBAL(takviye2yuzdesi);

// ---- the level parameters ----
KV_GLOBAL(istenilenharita);    // the map room
KV_GLOBAL(kullanilacakharita); // the endless run's map room
// The three path slots: switched on (slot 1 always) and the path number of each.
KV_GLOBAL(path1);
KV_GLOBAL(path2);
KV_GLOBAL(path3);
KV_GLOBAL(kullanilacakpath);
KV_GLOBAL(kullanilacakpath2);
KV_GLOBAL(kullanilacakpath3);
KV_GLOBAL(maxdalga);           // number of waves
KV_GLOBAL(dalgaperdusman);     // enemies per wave
KV_GLOBAL(zorluk);             // difficulty (rises during an endless run)
KV_GLOBAL(altin);              // starting gold, then the battle's gold
KV_GLOBAL(gorevkutusu);        // the level's own card kind, by name
KV_GLOBAL(sonrakibolum);       // 1 when a next level exists
KV_GLOBAL(sonrakibolumno);     // its save key
KV_GLOBAL(sonrakibolumkutusu); // its card kind, by name
KV_GLOBAL(oyunmodu_sonsuzluk); // 1 in an endless run, 0 in a mission level
KV_GLOBAL(oynanangorev);       // the played mission's save section
KV_GLOBAL(gorevyildizlari);    // the played mission's star-total key
KV_GLOBAL(oynananbolum);       // the level's save key
KV_GLOBAL(gidilengorev);       // the mission number
KV_GLOBAL(gidilenbolum);       // the level number

// ---- the running battle (its process flags below) ----
KV_GLOBAL(dalga);       // the current wave
KV_GLOBAL(hudislem);    // 0 while taps may open and close the unit and obstacle menus
KV_GLOBAL(hudkapatisi); // a unit or obstacle menu has just opened: the pads hide
KV_GLOBAL(hudacisi);    // a menu that had been opened has just closed: the pads may come back
KV_GLOBAL(yildiz);      // the stars of the ended battle

// ---- the per-battle counters ----
KV_GLOBAL(veri_oldurulendusman);
KV_GLOBAL(veri_harcanilanmuhimmat);
KV_GLOBAL(veri_kullanilanozelguc);
KV_GLOBAL(veri_toplananaltin);
KV_GLOBAL(veri_toplananmetal);
KV_GLOBAL(manyetikaltin); // gold gathered by the magnet

// ---- the end screens ----
KV_GLOBAL(xp_eklenen); // the experience award of the last end screen, shown beside its bar

// ---- the menus' caches of the progress file (written by the emblem `Obj_korvane`) ----
KV_GLOBAL(toplamyildiz); // the total stars, as decoded text
KV_GLOBAL(nukleermetal); // the nuclear metal balance, as decoded text

// ---- the gold indicator's mailbox ----
KV_GLOBAL(altintoplaniyor); // 1: spin the indicator's coin
KV_GLOBAL(harcama);         // 1: gold was just paid, send the spent-gold coins
KV_GLOBAL(harcamahedefi);   // the payer the spent-gold coins fly to (see battle/pickups.h)

// ---- the item flags: one battle of the item is in use ----
KV_GLOBAL(esya_miknatis);
KV_GLOBAL(esya_sanscekici);
KV_GLOBAL(esya_kontak);
KV_GLOBAL(esya_celikyelek);
KV_GLOBAL(esya_yakitbidonu);

// ---- the settings flags (1 on, 0 off) ----
KV_GLOBAL(ayarlar_muzik);
KV_GLOBAL(ayarlar_ses);
KV_GLOBAL(ayarlar_oyun_dusmancanbari);
KV_GLOBAL(ayarlar_oyun_konsol);
KV_GLOBAL(ayarlar_performans_gorselefektler);
KV_GLOBAL(ayarlar_otodalga);
// Written by the settings screen; stored and shown only.
KV_GLOBAL(ayarlar_performans_titresim);
KV_GLOBAL(ayarlar_bildirimler_onemli); // the switch's word, "acik" or "kapali"
KV_GLOBAL(ayarlar_bildirimler_diger);  // the switch's word, "acik" or "kapali"

// ---- the process flags that serialise touch actions ----
KV_GLOBAL(surec_yersecimi); // a unit is being placed
KV_GLOBAL(surec_ozelguc);   // a power is being placed
KV_GLOBAL(yasakbolge);      // the spot under the finger is forbidden
KV_GLOBAL(iptalsureci);     // a unit being placed is over the trash can
KV_GLOBAL(ozelguc_iptal);   // a power being placed is over the trash can
KV_GLOBAL(pinchengel);      // a control holds the touch: the camera must not pan
KV_GLOBAL(surec_muzikcal);  // the camera is to (re)start the battle music
KV_GLOBAL(pinching);        // a spreading pinch zooms the view in (the pinch-zoom scripts; read by nothing)

#undef KV_GLOBAL

// The per-level global named like the level's save key (`G0_1`, `As_7`): the level card's state.
inline std::string levelKeyGlobal(const std::string& levelKey) {
    return levelKey;
}

} // namespace kv::gl
