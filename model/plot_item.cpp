/*
 * Keeps an item's two point-list collections in step with its sample count and function kind. SetN
 * and SetFkttyp change both collections before storing the new value, so the helpers still compare
 * against the old one. FeldlistenListeanpassen sizes a collection to one point list per parameter
 * combination.
 */
#include "model/plot_item.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "model/range_sentinels.h"

void TFktItem::SetN(int value) {
    // An unchanged count touches no list.
    if (value == fn) return;
    Stuetzstellenchange(FeldListenListem, value);
    Stuetzstellenchange(FeldListenListep, value);
    // Stored only after both collections are resized, since Stuetzstellenchange measures the
    // change against the old fn.
    fn = value;
}

void TFktItem::SetFkttyp(TFktType value) {
    if (value == fFktTyp) return;
    ReplaceFeldClass(FeldListenListem, value);
    ReplaceFeldClass(FeldListenListep, value);
    fFktTyp = value;
}

void TFktItem::FeldlistenListeanpassen(PointLists& FeldlistenListe, int anzFeldListen) {
    // On a fresh item with fn 0, three wanted lists get 200 samples each.
    if (fn == 0) fn = kDefaultItemSamples;
    // A count below zero (from a damaged parameter) leaves no point list.
    const int wanted = std::max(anzFeldListen, 0);
    while (FeldlistenListe.Count() > wanted) FeldlistenListe.Delete(wanted);
    // Counted after trimming, so the rollback removes only the lists this call appended.
    const int had = FeldlistenListe.Count();
    try {
        while (FeldlistenListe.Count() < wanted) FeldlistenListe.Add(PointList(fFktTyp, fn));
    } catch (const std::bad_alloc&) {
        while (FeldlistenListe.Count() > had) FeldlistenListe.Delete(FeldlistenListe.Count() - 1);
        throw;
    }
}

void TFktItem::Stuetzstellenchange(PointLists& FeldListenListe, int value) {
    // Relative to the old count, so a list that lags behind keeps its lag.
    for (int i = 0; i < FeldListenListe.Count(); ++i) {
        PointList& points = FeldListenListe[i];
        // With fn 200, value 150 cuts a 180-sample list to 150 and leaves a 120-sample one as it
        // is; value 250 takes a 190-sample list to 240.
        if (value < fn)
            points.Resize(std::min(points.Count(), value));
        else if (value > fn)
            points.Resize(points.Count() + (value - fn));
    }
}

Extended LinearSampleStep(int n, Extended smin, Extended smax) {
    // One sample has no step; a zero keeps the division from failing.
    return n > 1 ? (smax - smin) / (n - 1) : 0;
}

Extended LogSampleStep(int n, Extended smin, Extended smax) {
    // For n 3, smin 1 and smax 100 the step is log10(100)/2 = 1.
    if (smin < 1e-18L) smin = kLogFloor;
    if (!(smax > 0)) smax = 10;
    return n > 1 ? std::log10(smax / smin) / (n - 1) : 0;
}

void TFktItem::dump(platform::StringList& astringlist) {
    astringlist.Add("Item " + std::string(Funktion1 ? Funktion1->Funktionsname() : "nil") + " / " +
                    (Funktion2 ? Funktion2->Funktionsname() : "nil"));
    astringlist.Add("  kind: " + std::to_string(fFktTyp) + ", samples: " + std::to_string(fn) +
                    ", point lists: " + std::to_string(FeldListenListem.Count()));
    astringlist.Add(std::string("  valid: ") + (Item_Valid ? "1" : "0") +
                    ", shown: " + (Darstellung ? "1" : "0") + ", reference: " + (Referenz ? "1" : "0") +
                    ", active: " + (active ? "1" : "0"));
}

void ReplaceFeldClass(PointLists& list, TFktType newKind) {
    // Each list keeps its index; its samples come back zero-filled.
    for (int i = 0; i < list.Count(); ++i) list[i].ReplaceClass(newKind);
}
