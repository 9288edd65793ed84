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

#include "model/catalogue_numbers.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "model/plot_item.h"
#include "platform/component_tag.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/text_file.h"
#include "shell/legend_form.h"
#include "shell/shell_helpers.h"
#include "views/tool_window.h"

TFunktionsinfoForm* FunktionsinfoForm = nullptr;

namespace {

std::string KindText(TFktType kind) {
    switch (kind) {
        case fty:
            return "y=f(x)";
        case ftxtyt:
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
constexpr int kFirstLabelLine = 4;

// A line of the information as the window shows it.
std::string ShownLine(const std::string& line, int index) {
    const int label = index - kFirstLabelLine;
    if (label < 0 || label >= static_cast<int>(std::size(kFileLabels)) ||
        !line.starts_with(kFileLabels[label]))
        return line;
    std::string text;
    CatalogText(kFirstLabelText + label, text);
    return text + ": " + line.substr(std::string(kFileLabels[label]).size());
}

}  // namespace

bool WriteFunctionInfo(const TFktItem& item) {
    if (!item.Funktion1) return false;
    TableLines.Clear();
    TableLines.Add(";CurveWorkshop" + std::string(8, ' '));
    TableLines.Add("");
    TableLines.Add("Function Info File Version 1000");
    TableLines.Add("");
    TableLines.Add(kFileLabels[0] + KindText(item.fkttyp()));
    TableLines.Add(kFileLabels[1] + item.Funktion1->Fullstring());
    TableLines.Add(kFileLabels[2] + std::to_string(item.Funktion1->getDependenceParams().Count()));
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
    const QSize screen = platform::ScreenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);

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
    QWidget::showEvent(event);
}

void TFunktionsinfoForm::FormShow() { Memo1->clear(); }

void TFunktionsinfoForm::Close1Click() { hide(); }

void TFunktionsinfoForm::SavetoFile1Click() {
    const auto chosen = platform::PromptSaveFile("", "FileInfoFile|*.fif", "", "fif");
    if (!chosen) return;
    platform::SaveToFile(shownLines_, *chosen);
}
