/*
 * Sets up, copies and counts a parameter's values. A parameter takes its values from a start-stop
 * range, a value list or a file, as fParameterVorzugstype chooses.
 * fAnzahl_ParameterWerte_for_specific_Parametername caches the count for the chosen source, and
 * the setters keep it in step when the source or the range's count changes.
 */
#include "model/parameter_item.h"

#include "model/globals.h"
#include "platform/hooks.h"

bool TParameterItem::init(const std::string& aname) {
    fParameterName = aname;
    fParameterVorzugstype = ptautomatic;
    fParameterStartWert = 1.0L;
    fParameterStopWert = 10.0L;
    fParameterAnzahlbetweenStartStop = 5;
    // The path is built from ProgramFolder, so it depends on InitGlobals having run.
    fFileName = ProgramFolder + "Parametertables/ParameterList1.fx1";
    fWerteList.Clear();
    fWerteList.Add("2");
    fWerteList.Add("3");
    fWerteList.Add("4");
    return true;
}

// The cached count is carried over, but fWerte_in_File_List is not among the copied fields.
std::unique_ptr<TParameterItem> TParameterItem::copy() const {
    auto item = std::make_unique<TParameterItem>();
    item->fParameterName = fParameterName;
    item->fParameterVorzugstype = fParameterVorzugstype;
    item->fParameterStartWert = fParameterStartWert;
    item->fParameterStopWert = fParameterStopWert;
    item->fParameterAnzahlbetweenStartStop = fParameterAnzahlbetweenStartStop;
    item->fWerteList = fWerteList;
    item->fFileName = fFileName;
    item->fParameterAnzahl_in_Liste = fParameterAnzahl_in_Liste;
    item->fParameterAnzahl_in_File = fParameterAnzahl_in_File;
    item->fAnzahl_ParameterWerte_for_specific_Parametername =
        fAnzahl_ParameterWerte_for_specific_Parametername;
    return item;
}

void TParameterItem::dump(platform::StringList&) {}

void TParameterItem::SetParameterVorzugstype(TParameterType value) {
    // Choosing the same source again returns early and leaves the cached count as it was.
    if (value == fParameterVorzugstype) return;
    fParameterVorzugstype = value;
    switch (value) {
        case ptfromList:
            fAnzahl_ParameterWerte_for_specific_Parametername = fWerteList.Count();
            break;
        case ptautomatic:
            fAnzahl_ParameterWerte_for_specific_Parametername = fParameterAnzahlbetweenStartStop;
            break;
        case ptfromFile:
            fAnzahl_ParameterWerte_for_specific_Parametername = fWerte_in_File_List.Count();
            break;
    }
}

// The cache follows the range count even while another source is chosen.
void TParameterItem::SetParameterAnzahlbetweenStartStop(int value) {
    fParameterAnzahlbetweenStartStop = value;
    fAnzahl_ParameterWerte_for_specific_Parametername = value;
}

// Counts from the chosen source itself rather than from the cache: after init, switching to
// ptfromList gives 3 for the list 2, 3, 4.
int TParameterItem::getAnzahl_ParameterWerte_for_specific_Parametername() const {
    switch (fParameterVorzugstype) {
        case ptfromList:
            return fWerteList.Count();
        case ptautomatic:
            return fParameterAnzahlbetweenStartStop;
        case ptfromFile:
            return fWerte_in_File_List.Count();
    }
    // Only a damaged function file gets here.
    platform::ShowMessage("ERROR in TParameterItem.getAnzahl_ParameterWerte_for_specific_Parametername");
    return 0;
}
