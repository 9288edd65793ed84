/*
 * Builds the function information of a plot item as text lines and shows them in a tool window.
 * WriteFunctionInfo fills the shared TableLines with four header lines and four labelled lines,
 * and a caller hands them to ShowLines. ShowLines keeps its own copy and fills the memo with the
 * labels in the interface's language and the angle shown as a Greek letter. Save to File writes
 * that copy, so the file keeps the fixed labels and the spelt-out angle. Showing the window clears
 * the memo through showEvent, so text must go in after the window is shown.
 */
#include "shell/function_info_form.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>
#include <string>
#include <string_view>

#include "editor/localization.h"
#include "model/catalogue_numbers.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "model/plot_item.h"
#include "model/user_function.h"
#include "platform/component_tag.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/text_file.h"
#include "platform/window_frame.h"
#include "shell/legend_form.h"
#include "shell/shell_helpers.h"
#include "views/tool_window.h"
#include "views/view_state.h"
#include "views/view_types.h"

TFunktionsinfoForm* FunktionsinfoForm = nullptr;

namespace {

// The file is 8-bit text, which has no Greek letters: the angle is spelt out there, and the
// window shows its letter.
constexpr std::string_view kAngleInFile = "phi(t)";
constexpr std::string_view kAngleShown = "\u03c6(t)";

// Parametric items depend on the grid in use: a polar grid gives "phi(t), r(t) ", which ShownLine
// later shows with the Greek letter; the trailing blanks go into the file as they are.
std::string KindText(TFktType kind) {
    switch (kind) {
        case fty:
            return "y=f(x)";
        case ftxtyt:
            if (GridTypeRow(CurrentGridId()).polar) return std::string(kAngleInFile) + ", r(t) ";
            return "x(t), y(t) ";
        case ftfxy:
            return "f(x, y) = 0 ";
    }
    return "";
}

// The labels of lines 5 to 8 as the information file has them, whatever the language; the
// window shows them in the interface's language (catalogue entries 825 on).
constexpr const char* kFileLabels[] = {
    "Funktionstyp: ", "Funktion: ", "Parameteranzahl: ", "Anzahl der Stützstellen: "};
// Index, counted from 0, of the first labelled line: WriteFunctionInfo puts two header lines and
// two blank lines before it.
constexpr int kFirstLabelLine = 4;

// A line of the information as the window shows it.
std::string ShownLine(const std::string& line, int index) {
    // For example index 6 holding "Parameteranzahl: 2" gives label 2, catalogue entry
    // kFirstLabelText + 2 and the value "2"; indexes outside 4 to 7, and lines not starting with
    // their file label, stay as they are.
    const int label = index - kFirstLabelLine;
    if (label < 0 || label >= static_cast<int>(std::size(kFileLabels)) ||
        !line.starts_with(kFileLabels[label]))
        return line;
    std::string text;
    CatalogText(kFirstLabelText + label, text);
    std::string value = line.substr(std::string(kFileLabels[label]).size());
    // Only the kind line swaps the spelt-out angle, and only at the start of its value.
    if (label == 0 && value.starts_with(kAngleInFile)) value.replace(0, kAngleInFile.size(), kAngleShown);
    return text + ": " + value;
}

// The item's functions, both of a parametric item.
std::string FunctionsText(const TFktItem& item) {
    // Funktion1 must be set; WriteFunctionInfo checks it before this is reached.
    std::string text = item.Funktion1->Fullstring();
    if (item.Funktion2) text += ", " + item.Funktion2->Fullstring();
    return text;
}

// The parameters the item's functions depend on, each counted once.
int ParameterCount(const TFktItem& item) {
    // The second function's names join only when not yet there: {a, b} and {b, c} give 3.
    platform::StringList names;
    names.AddStrings(item.Funktion1->getDependenceParams());
    if (item.Funktion2) {
        const platform::StringList& second = item.Funktion2->getDependenceParams();
        for (int k = 0; k < second.Count(); ++k)
            if (names.IndexOf(second[k]) < 0) names.Add(second[k]);
    }
    return names.Count();
}

}  // namespace

bool WriteFunctionInfo(const TFktItem& item) {
    if (!item.Funktion1) return false;
    // TableLines is shared, so whatever it held before is replaced here.
    TableLines.Clear();
    TableLines.Add(";CurveWorkshop" + std::string(8, ' '));
    TableLines.Add("");
    TableLines.Add("Function Info File Version 1000");
    TableLines.Add("");
    TableLines.Add(kFileLabels[0] + KindText(item.fkttyp()));
    TableLines.Add(kFileLabels[1] + FunctionsText(item));
    TableLines.Add(kFileLabels[2] + std::to_string(ParameterCount(item)));
    TableLines.Add(kFileLabels[3] + std::to_string(item.n()));
    return true;
}

TFunktionsinfoForm::TFunktionsinfoForm(QWidget* parent)
    : QWidget(parent, Qt::Tool),
      Panel1(new QWidget(this)),
      ontop(NewBarButton(Panel1, "\u2191", "Stay on top")),
      SpeedButton1(NewBarButton(Panel1, "?", "")),
      Memo1(new QPlainTextEdit(this)),
      StatusBar1(new QStatusBar(this)),
      PopupMenu1(new QMenu(this)),
      Close1(PopupMenu1->addAction("Close")),
      SavetoFile1(PopupMenu1->addAction("Save to File")) {
    platform::SetTag(*this, kTagFunctionInfo);
    setWindowTitle("Function Info");
    platform::SetTag(*Close1, kTagClose);
    platform::SetTag(*SavetoFile1, kTagSaveToFile);
    resize(400, 250);
    platform::CenterOnScreen(*this);

    ontop->setCheckable(true);
    BindOnTopButton(*ontop);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(ontop);
    bar->addWidget(SpeedButton1);
    bar->addStretch();

    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo's own context menu gives way to PopupMenu1, opened at the click point turned into
    // screen coordinates.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
    StatusBar1->setSizeGripEnabled(false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    column->addWidget(Memo1, 1);
    column->addWidget(StatusBar1);

    // Both actions run their handler inside platform::Guarded, as the legend window's commands do.
    connect(Close1, &QAction::triggered, this, [this] { platform::Guarded([this] { Close1Click(); }); });
    connect(SavetoFile1, &QAction::triggered, this,
            [this] { platform::Guarded([this] { SavetoFile1Click(); }); });
}

void TFunktionsinfoForm::ShowLines(const platform::StringList& lines) {
    // Showing clears the memo, so the lines go in afterwards.
    ShowAndActivate(*this);
    shownLines_ = lines;
    QStringList text;
    for (const std::string& line : lines.Lines())
        text.append(QString::fromStdString(ShownLine(line, static_cast<int>(text.size()))));
    Memo1->setPlainText(text.join('\n'));
}

void TFunktionsinfoForm::showEvent(QShowEvent* event) {
    // The window system's own show notices (after a restore) are no new showing.
    if (!event->spontaneous()) FormShow();
    // The base class still receives every show event, spontaneous or not.
    QWidget::showEvent(event);
}

void TFunktionsinfoForm::FormShow() { Memo1->clear(); }

void TFunktionsinfoForm::Close1Click() { hide(); }

void TFunktionsinfoForm::SavetoFile1Click() {
    // The dialog offers .fif as the default extension; a cancelled dialog gives no value and
    // nothing is written.
    const auto chosen =
        platform::PromptSaveFile("", UntaggedCaption(std::string("FileInfoFile|*.fif")), "", "fif");
    if (!chosen) return;
    platform::SaveToFile(shownLines_, *chosen);
}
