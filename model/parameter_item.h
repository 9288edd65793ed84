#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/object_ex.h"
#include "platform/extended.h"
#include "platform/string_list.h"

// Where a parameter takes its values from.
enum TParameterType : std::uint8_t { ptfromList, ptautomatic, ptfromFile };

// One named parameter with its three sources of values: a typed list, an evenly spaced
// series from start to stop, and the lines of a value file.
class TParameterItem : public TObjectEx {
public:
    TParameterItem() = default;

    // The defaults of a new parameter; always true.
    bool init(const std::string& aname);
    // A copy of the settings; the file values stay empty and the animation mark false.
    std::unique_ptr<TParameterItem> copy() const;

    void dump(platform::StringList& astringlist) override;

    const std::string& ParameterName() const { return fParameterName; }
    void SetParameterName(std::string value) { fParameterName = std::move(value); }
    TParameterType ParameterVorzugstype() const { return fParameterVorzugstype; }
    // A new source also takes the number of values that source has.
    void SetParameterVorzugstype(TParameterType value);
    Extended ParameterStartWert() const { return fParameterStartWert; }
    void SetParameterStartWert(Extended value) { fParameterStartWert = value; }
    Extended ParameterStopWert() const { return fParameterStopWert; }
    void SetParameterStopWert(Extended value) { fParameterStopWert = value; }
    int ParameterAnzahlbetweenStartStop() const { return fParameterAnzahlbetweenStartStop; }
    void SetParameterAnzahlbetweenStartStop(int value);
    int ParameterAnzahl_in_Liste() const { return fWerteList.Count(); }
    void SetParameterAnzahl_in_Liste(int value) { fParameterAnzahl_in_Liste = value; }
    // The values read from the value file; a parameter read from a document, whose values are
    // not stored there, keeps the count it was saved with until its file is read again.
    int ParameterAnzahl_in_File() const {
        return fWerte_in_File_List.Empty() ? fParameterAnzahl_in_File : fWerte_in_File_List.Count();
    }
    void SetParameterAnzahl_in_File(int value) { fParameterAnzahl_in_File = value; }
    platform::StringList& WerteList() { return fWerteList; }
    const platform::StringList& WerteList() const { return fWerteList; }
    void SetWerteList(const platform::StringList& value) { fWerteList = value; }
    const std::string& FileName() const { return fFileName; }
    void SetFileName(std::string value) { fFileName = std::move(value); }
    platform::StringList& Werte_in_File_List() { return fWerte_in_File_List; }
    const platform::StringList& Werte_in_File_List() const { return fWerte_in_File_List; }
    void SetWerte_in_File_List(const platform::StringList& value) { fWerte_in_File_List = value; }
    // The number of values of the preferred source.
    int getAnzahl_ParameterWerte_for_specific_Parametername() const;
    int Anzahl_ParameterWerte_for_specific_Parametername() const {
        return getAnzahl_ParameterWerte_for_specific_Parametername();
    }
    void SetAnzahl_ParameterWerte_for_specific_Parametername(int value) {
        fAnzahl_ParameterWerte_for_specific_Parametername = value;
    }
    bool Parameter_is_animated() const { return fParameter_is_animated; }
    void SetParameter_is_animated(bool value) { fParameter_is_animated = value; }

    bool fParameter_is_animated = false;

private:
    std::string fParameterName;
    TParameterType fParameterVorzugstype = ptfromList;
    Extended fParameterStartWert = 0;
    Extended fParameterStopWert = 0;
    int fParameterAnzahlbetweenStartStop = 0;
    std::string fFileName;
    int fParameterAnzahl_in_File = 0;
    platform::StringList fWerte_in_File_List;
    int fParameterAnzahl_in_Liste = 0;
    platform::StringList fWerteList;
    int fAnzahl_ParameterWerte_for_specific_Parametername = 0;
};
