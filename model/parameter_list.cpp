/*
 * Keeps the document's parameter items and answers for them by name: each lookup is a linear scan
 * by getParameterItem, and each named setter finds the item and forwards to it, changing nothing
 * when the name is missing. getParameterWert derives a value from the item's preferred source, and
 * ParameterList turns the items into the line layout the function file stores. The lists returned
 * by reference are members cleared and rebuilt on each call, so a later call overwrites what an
 * earlier caller still holds.
 */
#include "model/parameter_list.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "model/document.h"
#include "model/value_conversions.h"
#include "model/value_list_file.h"
#include "platform/number_text.h"

// The scan stops at the first match, so a second item with the same name is never found.
TParameterItem* TParameter::getParameterItem(const std::string& ParameterName) const {
    for (int i = 0; i < Count(); ++i)
        if ((*this)[i]->ParameterName() == ParameterName) return (*this)[i].get();
    return nullptr;
}

bool TParameter::update(const platform::StringList& aparameterstringlist) {
    for (int i = 0; i < aparameterstringlist.Count(); ++i) {
        // Names already present are skipped, so a name repeated in the input adds only one item.
        if (getParameterItem(aparameterstringlist[i])) continue;
        auto item = std::make_unique<TParameterItem>();
        item->init(aparameterstringlist[i]);
        Add(std::move(item));
    }
    return true;
}

Extended TParameter::getParameterWert(const std::string& ParameterName, int index) const {
    const TParameterItem* item = getParameterItem(ParameterName);
    if (!item) return std::numeric_limits<Extended>::quiet_NaN();
    switch (item->ParameterVorzugstype()) {
        case ptfromList:
            return strtoextended(item->WerteList()[index]);
        case ptautomatic: {
            const int n = item->ParameterAnzahlbetweenStartStop();
            // Indices past the last step give the stop value. For example, start 0, stop 10 and n
            // 5 give step 2.5, so index 2 gives 5 and index 7 gives 10. With n 0 every index from
            // 0 gives the stop value.
            if (index > n - 1) return item->ParameterStopWert();
            const Extended step =
                n == 1 ? 0 : (item->ParameterStopWert() - item->ParameterStartWert()) / (n - 1);
            return item->ParameterStartWert() + index * step;
        }
        case ptfromFile:
            return strtoextended(item->Werte_in_File_List()[index]);
    }
    // Reached only for a type value outside the three cases.
    return 1.0L;
}

bool TParameter::setParameterVorzugstype(const std::string& ParameterName,
                                         TParameterType aParameterVorzugstype) {
    TParameterItem* item = getParameterItem(ParameterName);
    if (!item) return false;
    item->SetParameterVorzugstype(aParameterVorzugstype);
    return true;
}

bool TParameter::setParameterStartWert(const std::string& ParameterName, Extended aParameterStartWert) {
    TParameterItem* item = getParameterItem(ParameterName);
    if (!item) return false;
    item->SetParameterStartWert(aParameterStartWert);
    return true;
}

bool TParameter::setParameterStopWert(const std::string& ParameterName, Extended aParameterStopWert) {
    TParameterItem* item = getParameterItem(ParameterName);
    if (!item) return false;
    item->SetParameterStopWert(aParameterStopWert);
    return true;
}

bool TParameter::setParameterAnzahlbetweenStartStop(const std::string& ParameterName,
                                                    int aParameterAnzahlbetweenStartStop) {
    TParameterItem* item = getParameterItem(ParameterName);
    if (!item) return false;
    item->SetParameterAnzahlbetweenStartStop(aParameterAnzahlbetweenStartStop);
    return true;
}

bool TParameter::setParameter_is_animated(const std::string& ParameterName, bool animatedbool) {
    TParameterItem* item = getParameterItem(ParameterName);
    if (!item) return false;
    item->fParameter_is_animated = animatedbool;
    return true;
}

bool TParameter::setWerteList(const std::string& ParameterName, const platform::StringList& lines) {
    TParameterItem* item = getParameterItem(ParameterName);
    if (!item) return false;
    item->SetWerteList(lines);
    return true;
}

bool TParameter::setParameterFileName(const std::string& ParameterName, const std::string& FileName) {
    TParameterItem* item = getParameterItem(ParameterName);
    std::error_code error;
    // The error_code overload reports a filesystem error as false instead of throwing.
    if (!item || !std::filesystem::is_regular_file(FileName, error)) return false;
    platform::StringList lines = LoadValueList(FileName);
    // Deleting from the back keeps the lines still to be checked at their positions; lines that
    // convert to NaN are dropped.
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (std::isnan(strtoextended(lines[i]))) lines.Delete(i);
    // The item is changed only after the file has been read and filtered.
    item->SetFileName(FileName);
    item->SetWerte_in_File_List(lines);
    return true;
}

bool TParameter::setWerte_in_File_List(const std::string&) { return true; }

void TParameter::copy(TParameter& tempParameter_in_out) const {
    // The target is not cleared, so items already in it stay ahead of the copies.
    for (int i = 0; i < Count(); ++i) tempParameter_in_out.Add((*this)[i]->copy());
}

platform::StringList& TParameter::generate_StrList_of_all_Parameternames() {
    fAllParameterStrList.Clear();
    const int functions = FunctionList.Count();
    DependenceReads reads;
    for (int i = 0; i < functions; ++i) {
        // Empty slots in FunctionList are skipped.
        if (!FunctionList[i]) continue;
        const platform::StringList names = reads.Of(*FunctionList[i]);
        // Each name is kept once, in the order it was first met across the functions.
        for (int j = 0; j < names.Count(); ++j)
            if (fAllParameterStrList.IndexOf(names[j]) < 0) fAllParameterStrList.Add(names[j]);
    }
    return fAllParameterStrList;
}

const platform::StringList& TParameter::ParameterList() {
    platform::StringList names;
    for (int i = 0; i < Count(); ++i) names.Add((*this)[i]->ParameterName());
    // Passing every item's name makes the filtered overload include all items.
    return ParameterList(names);
}

const platform::StringList& TParameter::ParameterList(const platform::StringList& names) {
    fParameterList.Clear();
    // The count line comes first, so the matching items are counted in a pass before any record is
    // written.
    int count = 0;
    for (int i = 0; i < Count(); ++i)
        if (names.IndexOf((*this)[i]->ParameterName()) >= 0) ++count;
    fParameterList.Add(std::to_string(count));
    for (int i = 0; i < Count(); ++i) {
        const TParameterItem& item = *(*this)[i];
        if (names.IndexOf(item.ParameterName()) < 0) continue;
        // Each record is nine fixed lines followed by the value list. The list count line equals
        // the number of value lines that follow, so one parameter with two list values gives 1 + 9
        // + 2 = 12 lines.
        fParameterList.Add(item.ParameterName());
        fParameterList.Add(std::to_string(item.ParameterVorzugstype()));
        fParameterList.Add(platform::FormatGeneral(item.ParameterStartWert()));
        fParameterList.Add(platform::FormatGeneral(item.ParameterStopWert()));
        fParameterList.Add(std::to_string(item.ParameterAnzahlbetweenStartStop()));
        fParameterList.Add(item.FileName());
        // For an item whose file values are not loaded, this is the count it was saved with.
        fParameterList.Add(std::to_string(item.ParameterAnzahl_in_File()));
        fParameterList.Add(std::to_string(item.ParameterAnzahl_in_Liste()));
        fParameterList.Add(std::string(1, booltochar(item.Parameter_is_animated())));
        fParameterList.AddStrings(item.WerteList());
    }
    return fParameterList;
}
