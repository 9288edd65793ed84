#include "plotter/plotter_form.h"

#include <QPushButton>

#include "model/globals.h"
#include "model/message_catalog.h"
#include "platform/event_guard.h"
#include "platform/hooks.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "platform/window_frame.h"
#include "plotter/com_port.h"
#include "plotter/plot_text.h"
#include "plotter/plotter_settings_form.h"
#include "plotter/send_progress.h"
#include "views/plot_window.h"
#include "views/tool_window.h"

TPlotterForm* PlotterForm = nullptr;

namespace {

// Said when the user cancelled a send midway.
constexpr int kPlotCutOffText = 980;

QPushButton* CommandButton(QWidget* parent, const char* caption, int x, int y, int width) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(x, y, width, 25);
    return button;
}

// The plotter on the first port: 2400 bit/s, 8 data bits, even parity checked, one stop
// bit, no flow control; the component's defaults for the rest.
void SetPlotterLine(TComPort& port) {
    port.SetPort(COM1);
    port.SetBaudRate(br2400);
    port.SetDataBits(dbEight);
    port.SetStopBits(sbOneStopBit);
    port.Parity().SetBits(prEven);
    port.Parity().SetCheck(true);
}

// The plot text of the main window, which every program has.
void MainPlotText() {
    if (TGenericForm* main = MainWindow()) plottostring(*main);
}

}  // namespace

TPlotterForm::TPlotterForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      Plot(CommandButton(this, "Plot", 16, 16, 100)),
      plottofile(CommandButton(this, "Plot to File", 126, 16, 100)),
      Cancel(CommandButton(this, "Cancel", 236, 16, 100)),
      Plottersettings(CommandButton(this, "ComPort Settings", 16, 56, 155)),
      Button1(CommandButton(this, "Plotter Settings", 181, 56, 155)),
      SaveDialog1{"plt", "Plotterfiles|*.plt|all Files|*.*"},
      ComPort1(new TComPort(this)) {
    setWindowTitle("Plotter");
    setFixedSize(352, 97);
    SetPlotterLine(*ComPort1);
    platform::CenterOnScreen(*this);
    const auto guarded = [this](void (TPlotterForm::*handler)()) {
        return [this, handler] { platform::Guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(Plot, &QPushButton::clicked, this, guarded(&TPlotterForm::PlotClick));
    connect(plottofile, &QPushButton::clicked, this, guarded(&TPlotterForm::plottofileClick));
    connect(Cancel, &QPushButton::clicked, this, guarded(&TPlotterForm::CancelClick));
    connect(Plottersettings, &QPushButton::clicked, this, guarded(&TPlotterForm::PlottersettingsClick));
    connect(Button1, &QPushButton::clicked, this, guarded(&TPlotterForm::Button1Click));
    FormCreate();
}

void TPlotterForm::FormCreate() { HpglText.clear(); }

void TPlotterForm::PlotClick() {
    ComPort1->Open();
    bool cutOff = false;
    // A port left open would hold the device until the next send: close it before the
    // failure is shown. A send to a slow plotter takes minutes: the user sees it go and may
    // cancel it, which throws away what has not left.
    try {
        MainPlotText();
        ComPort1->WriteString(HpglText, false);
        const auto total = static_cast<std::uint32_t>(platform::Utf8ToCp1252(HpglText).size());
        cutOff = !WaitWithProgress(*ComPort1, total, this);
        if (!cutOff) ComPort1->WaitForLastIO();
    } catch (...) {
        ComPort1->Close();
        throw;
    }
    ComPort1->Close();
    if (cutOff) {
        // Cancelled midway the plotter holds half a drawing: the user must know it is not whole.
        std::string text;
        CatalogText(kPlotCutOffText, text);
        platform::ShowMessage(text);
    }
}

void TPlotterForm::plottofileClick() {
    const std::optional<std::string> fileName = SaveDialog1.Execute();
    if (!fileName) return;
    MainPlotText();
    platform::WriteTextFile(*fileName, HpglText);
    hide();
}

void TPlotterForm::CancelClick() { hide(); }

void TPlotterForm::PlottersettingsClick() { ComPort1->ShowPropForm(); }

void TPlotterForm::Button1Click() {
    hide();
    if (PlotterSettingsForm) ShowAndActivate(*PlotterSettingsForm);
}
