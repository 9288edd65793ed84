#include "shell/value_table.h"

#include <QString>
#include <cstdint>
#include <numeric>

#include "editor/localization.h"
#include "model/globals.h"
#include "model/plot_item.h"
#include "model/user_function.h"
#include "platform/number_text.h"
#include "platform/progress.h"
#include "platform/text_file.h"
#include "platform/work_steps.h"

namespace {

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

void AppendHeader() {
    TableLines.Add(";Wertetabelle");
    TableLines.Add(";------------");
    TableLines.Add(";");
    TableLines.Add(";CurveWorkshop" + Blanks(8));
    TableLines.Add(";TFX_FILEVERSION: 1000");
    TableLines.Add(";");
}

std::string Cell(Extended value) { return platform::FormatGeneral(value) + " "; }

}  // namespace

void WriteValueTable(const PointList& list) {
    AppendHeader();
    const std::string rule = ";" + std::string(29, '-');
    // Every sample with a value, wherever the view puts it; a sample without one has nothing
    // to list, and repeating a neighbour's would be wrong data.
    switch (list.Kind()) {
        case fty:
            TableLines.Add(";" + Blanks(8) + "X" + Blanks(11) + "Y");
            TableLines.Add(rule);
            for (const TFeldfty& sample : list.ExplicitSamples()) {
                if (sample.HasValue()) TableLines.Add(Cell(sample.x) + Cell(sample.y));
                platform::StepDone();
            }
            break;
        case ftxtyt:
            TableLines.Add(";" + Blanks(8) + "T" + Blanks(13) + "X" + Blanks(13) + "Y");
            TableLines.Add(rule);
            for (const TFeldftxtyt& sample : list.ParametricSamples()) {
                if (sample.HasValue()) TableLines.Add(Cell(sample.t) + Cell(sample.x) + Cell(sample.y));
                platform::StepDone();
            }
            break;
        case ftfxy:
            break;
    }
}

bool HasValueTable(const TFktItem& item) { return item.fkttyp() != ftfxy && !item.FeldListenListem.Empty(); }

std::string TableFileName(const TFktItem& item) {
    std::string name = item.Funktion1 ? item.Funktion1->Funktionsname() : "table";
    if (item.Funktion2) name += "_" + item.Funktion2->Funktionsname();
    return name + ".tfx";
}

bool SaveTables(const TFktItem& item, const std::string& fileName) {
    const platform::Progress progress(UntaggedCaption(QString("Saving the value table")),
                                      UntaggedCaption(QString("Cancel")));
    const PointLists& lists = item.FeldListenListem;
    platform::WorkSteps(std::accumulate(lists.begin(), lists.end(), std::uint64_t{0},
                                        [](std::uint64_t sum, const PointList& list) {
                                            return sum + static_cast<std::uint64_t>(list.Count());
                                        }));
    TableLines.Clear();
    try {
        for (const PointList& list : item.FeldListenListem) WriteValueTable(list);
    } catch (const platform::EWorkCancelled&) {
        // Nothing was written yet: the file of that name stays as it was.
        TableLines.Clear();
        return false;
    }
    // Writing a long table takes a while too, and cannot be dropped halfway: Cancel goes, and
    // the bar shows the table made.
    platform::WorkNoLongerCancellable();
    platform::SaveToFile(TableLines, fileName);
    return true;
}
