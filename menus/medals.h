// The medals room `Rm_Madalyalar` (room 9), reached from the main menu's medals button
// `Obj_B_madalyalar`: the intro panel `Obj_Panel_Madalyalar` and five medal panels, two mission
// medals (the star totals of missions 1 and 2) and three counter medals of four tiers each (enemies
// killed, special powers used, gold gathered by the magnet). A panel reads its value once, at
// creation; a medal not earned shows the shared locked picture and hides its title and
// description, which an earned medal shows from the panel's second frame on.
#pragma once
#include "core/save_keys.h"
#include "core/strings.h"
#include "engine/world.h"
#include <array>
#include <string>

namespace kv {

// `Obj_Panel_Madalyalar`: the two paragraphs on how medals are won and that more will come.
class Obj_Panel_Madalyalar : public Instance {
  public:
    std::string metin;
    Texts texts;

    void create() override;
    void draw() override;
};

struct MedalParams {
    const char* titleKey;
    const char* descriptionKey;
    ProgressKey value;           // where the value stands in the progress file
    std::array<double, 4> tiers; // thresholds, each reached at "at least"; a mission medal has one
    int tierCount;
    const char* picture; // the medal's own picture
};

// A medal panel: its picture 240 px left of its position, its title and description centred
// 100 px right of it, 70 px above and below.
class MedalPanel : public Instance {
  public:
    std::string baslik, aciklama;
    SpriteId resim = noSprite, resim2 = noSprite; // the own picture and the locked one
    int gizli = 1;                                // the title and description are hidden
    Texts texts;

    void create() override;
    void step() override;
    void draw() override;
    const MedalParams& params() const { return params_; }

  protected:
    explicit MedalPanel(MedalParams p) : params_(p) {}
    // The value read from the progress file, 0 when missing or not a number.
    double savedValue();
    virtual bool earned() const = 0;
    virtual void drawMarks() = 0;
    // The earned or the waiting mark.
    void drawMark(bool reached, double dx);

  private:
    MedalParams params_;
    bool drawnEarned_ = false; // the earned picture has been drawn: the texts show from the next frame
};

// `Obj_GMPanel_1`, `Obj_GMPanel_2`: earned at 125 stars in the mission; one mark 100 px right.
class MissionMedal : public MedalPanel {
  public:
    explicit MissionMedal(MedalParams p) : MedalPanel(p) {}
    int durum = 0; // 1 when earned

    void create() override;

  protected:
    bool earned() const override { return durum == 1; }
    void drawMarks() override;
};

// `Obj_OMPanel_1` to `Obj_OMPanel_3`: four tier marks in a row, 100 px apart from 45 px left of the
// position; earned from the first tier on.
class CounterMedal : public MedalPanel {
  public:
    explicit CounterMedal(MedalParams p) : MedalPanel(p) {}
    double mp = 0; // the counter's value

    void create() override;
    // How many tiers the value has reached.
    int tiersReached() const;

  protected:
    bool earned() const override { return tiersReached() > 0; }
    void drawMarks() override;
};

} // namespace kv
