#pragma once

#include <cstdint>
#include <memory>

#include "model/function_kinds.h"
#include "model/object_ex.h"
#include "model/samples.h"
#include "model/user_function.h"
#include "platform/colors.h"
#include "platform/drawing_types.h"
#include "platform/extended.h"

enum AnimationDirection : std::uint8_t { anileft, aniright };

// The sample count an item takes with its first point lists when it has none yet.
inline constexpr int kDefaultItemSamples = 200;

// The step between n samples from smin to smax: of the variable itself, or of its decimal
// logarithm on a logarithmic axis (where the range starts above zero).
Extended LinearSampleStep(int n, Extended smin, Extended smax);
Extended LogSampleStep(int n, Extended smin, Extended smax);

// One plot item: a row of the item grid, with one point list per combination of its
// parameter values, in the main window's list and in the overview's list.
class TFktItem : public TObjectEx {
public:
    TFktItem() = default;

    int n() const { return fn; }
    // Resizes every point list to the new number of samples.
    void SetN(int value);
    TFktType fkttyp() const { return fFktTyp; }
    // Replaces every sample by a zero-filled one of the new kind's class.
    void SetFkttyp(TFktType value);

    // Makes the list hold anzFeldListen point lists (a first sizing sets n to 200). When memory
    // runs out on the way, the lists added are freed again before the failure goes on.
    void FeldlistenListeanpassen(PointLists& FeldlistenListe, int anzFeldListen);
    // Makes every point list of the list hold value samples; n still holds the old count.
    void Stuetzstellenchange(PointLists& FeldListenListe, int value);

    void dump(platform::StringList& astringlist) override;

    platform::TColor Color = platform::clBlack;
    platform::TPenStyle PenTyp = platform::psSolid;
    std::uint8_t Breite = 0;
    TPunkteModus Punktemarkierung = bmverbunden;
    bool Darstellung = false;
    std::shared_ptr<TFunktion> Funktion1;
    std::shared_ptr<TFunktion> Funktion2;
    bool Referenz = false;
    bool No_Ref = false;
    bool Item_Valid = false;
    bool active = false;
    bool no_active = false;
    PointLists FeldListenListem;
    PointLists FeldListenListep;
    bool isanimated = false;
    int animationindex = 0;
    AnimationDirection animationdir = anileft;

private:
    int fn = 0;
    TFktType fFktTyp = fty;
};

// Gives every point list of the list samples of the new kind's class (emptied for ftfxy).
void ReplaceFeldClass(PointLists& list, TFktType newKind);
