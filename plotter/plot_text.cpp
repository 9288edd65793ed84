// The main window's plot as HP-GL text: header with the pen settings, scaling, frame,
// curves, grid lines with their labels, end.
#include "plotter/plot_text.h"

#include <string>

#include "model/globals.h"
#include "plotter/plotter_settings_form.h"
#include "shell/settings_form.h"
#include "views/plot_window.h"

namespace {

const std::string kCrLf = "\r\n";
constexpr char kLabelTerminator = '\x03';

std::string Pair(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

std::string LineType(platform::TPenStyle style) {
    switch (style) {
        case platform::psDash:
            return "LT-2,2;";
        case platform::psDot:
            return "LT-2,1;";
        default:
            return "LT;";
    }
}

void AppendLine(const TLineitem& item) {
    AppendHPGL("PA" + Pair(item.ix1, item.iy1) + ";PD;" + LineType(item.Muster) + "PA" +
               Pair(item.ix2, item.iy2) + ";PU;");
}

// A polar circle is stored as its bounding box; the plotter draws it about its centre,
// the pen travelling there raised. The radius is in the scaled units, so the circle
// stretches on paper with the rays and curves.
void AppendCircle(const TLineitem& item) {
    const int radius = (item.ix2 - item.ix1) / 2;
    const int cx = item.ix1 + radius;
    const int cy = item.iy1 + (item.iy2 - item.iy1) / 2;
    AppendHPGL("PA" + Pair(cx, cy) + ";" + LineType(item.Muster) + "CI" + std::to_string(radius) + ";");
}

}  // namespace

void TGenericForm::plottostring() {
    HpglText.clear();
    const TPenSettings pen = CurrentPenSettings();
    AppendHPGL("IN;" + kCrLf);
    AppendHPGL("SP1;" + kCrLf);
    AppendHPGL("FS" + std::to_string(pen.force) + ",1;" + kCrLf);
    AppendHPGL("VS" + std::to_string(pen.speed) + ",1;" + kCrLf);
    AppendHPGL("AS" + std::to_string(pen.acceleration) + ",1;" + kCrLf);
    // P1 top left, P2 bottom right: the scaled y axis runs down the paper like pixel rows.
    AppendHPGL("IP430,7200,9000,800;" + kCrLf);
    AppendHPGL("SC0," + std::to_string(ixpxl) + ",0," + std::to_string(iypxl) + ";" + kCrLf);
    AppendHPGL("PA0,0;" + kCrLf);
    AppendHPGL("PD;");
    AppendHPGL("EA" + Pair(ixpxl, iypxl) + ";" + kCrLf);
    DrawAllCurves(ta_plot);
    GridToHPGL();
    AppendHPGL(kCrLf + "SP0;");
}

void GridToHPGL() {
    // Negative sizes turn the characters half round on the y axis that runs down the paper;
    // the reversed direction turns them upright again.
    AppendHPGL("SR-0.8,1.2;" + kCrLf + "DI-1,0;" + kCrLf + "CS10;" + kCrLf + "PU;");
    const TGenericForm* main = MainWindow();
    if (main != nullptr) {
        // The polar labels were never placed on the plot: the screen hides them under the
        // clip, and on paper they would pile up in a corner.
        const bool labels = main->Grid_Visible && CurrentGridId() != gtpolar;
        for (const TLineitem& item : main->Gitterliste) {
            AppendHPGL(kCrLf);
            if (item.Muster != platform::psClear) {
                if (item.Typ == tg_Arc)
                    AppendCircle(item);
                else
                    AppendLine(item);
            }
            const TLinieTextExt& label = item.LinieTextExt;
            if (!label.Text.empty() && labels)
                AppendHPGL("PA" + Pair(label.textix, label.textiy) + ";LB" + label.Text + kLabelTerminator);
        }
    }
    AppendHPGL("PU;");
}
