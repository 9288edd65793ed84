#pragma once

#include <memory>
#include <string>

#include "model/object_list.h"
#include "model/parameter_item.h"
#include "platform/extended.h"
#include "platform/string_list.h"

// The document's parameters in the order they came, looked up by name with regard to case.
// The list owns its items.
class TParameter : public ObjectList<std::unique_ptr<TParameterItem>> {
public:
    // The first item named exactly ParameterName, or nullptr.
    TParameterItem* getParameterItem(const std::string& ParameterName) const;
    // Adds a parameter with the defaults for each name not in the list yet; always true.
    bool update(const platform::StringList& aparameterstringlist);
    // Value number index (from 0) of the parameter; NaN for a name not in the list.
    Extended getParameterWert(const std::string& ParameterName, int index) const;

    // The setters answer false, changing nothing, for a name not in the list.
    bool setParameterVorzugstype(const std::string& ParameterName, TParameterType aParameterVorzugstype);
    bool setParameterStartWert(const std::string& ParameterName, Extended aParameterStartWert);
    bool setParameterStopWert(const std::string& ParameterName, Extended aParameterStopWert);
    bool setParameterAnzahlbetweenStartStop(const std::string& ParameterName,
                                            int aParameterAnzahlbetweenStartStop);
    bool setParameter_is_animated(const std::string& ParameterName, bool animatedbool);
    // The item's value list becomes a copy of the given lines (the parameter dialog's memo).
    bool setWerteList(const std::string& ParameterName, const platform::StringList& lines);
    // Reads a value file, keeping only the lines that are numbers; false when the file
    // does not exist. A file of more lines than a parameter may have values raises.
    bool setParameterFileName(const std::string& ParameterName, const std::string& FileName);
    bool setWerte_in_File_List(const std::string& ParameterName);

    // Appends a copy of each item to tempParameter_in_out.
    void copy(TParameter& tempParameter_in_out) const;
    // The dependence parameters of all functions, each name once.
    platform::StringList& generate_StrList_of_all_Parameternames();
    // The list as the function file stores it.
    const platform::StringList& ParameterList();
    // The same, of only the parameters named in names.
    const platform::StringList& ParameterList(const platform::StringList& names);

    platform::StringList fAllParameterStrList;

private:
    platform::StringList fParameterList;
};
