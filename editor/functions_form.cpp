#include "editor/functions_form.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <limits>

#include "editor/document_edit.h"
#include "editor/draw_grid.h"
#include "editor/editor_bitmaps.h"
#include "editor/parameter_form.h"
#include "editor/selection_list.h"
#include "model/catalogue_numbers.h"
#include "model/document.h"
#include "model/globals.h"
#include "platform/component_tag.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "views/bar_button.h"
#include "views/main_window_requests.h"
#include "views/plot_window.h"
#include "views/tool_window.h"

TFunctionsForm* FunctionsForm = nullptr;

namespace {

constexpr int kArrowWidth = 30;
constexpr int kStateWidth = 20;
constexpr int kKindWidth = 70;
constexpr int kFunctionColWidth = 90;

// Calls left whenever the user presses a key or a mouse button in another window than this
// one, outside a modal dialog.
class InputElsewhere : public QObject {
public:
    InputElsewhere(QWidget& window, std::function<void()> left)
        : QObject(&window), window_(window), left_(std::move(left)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget && widget->window() != &window_ && !QApplication::activeModalWidget()) left_();
        return false;
    }

private:
    const QWidget& window_;
    std::function<void()> left_;
};

}  // namespace

TFunctionsForm::TFunctionsForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    platform::SetTag(*this, kTagFunctionsWindow);
    setWindowTitle("CurveWorkshop Functions Window");
    resize(690, 243);
    setMinimumSize(300, 180);

    ed_EingabeFunktion = new QLineEdit(this);
    // A definition is never cut short: what is too long, the engine names.
    ed_EingabeFunktion->setMaxLength(std::numeric_limits<int>::max());
    ed_EingabeFunktion->installEventFilter(this);
    ed_EingabeFunktion->setMouseTracking(true);
    BuildSelectionList();
    BuildItemGrid();
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TFunctionsForm::FocusWindowChanged);
    qApp->installEventFilter(new InputElsewhere(*this, [this] { backFromDialog_ = false; }));
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->addWidget(Auswahlliste);
    Splitter1->addWidget(DrawGrid1);
    // The grid keeps room for all its columns; the list of definitions takes what is left.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    const int gridWidth = DrawGrid1->ColumnsWidth() + 2 * DrawGrid1->frameWidth() +
                          DrawGrid1->verticalScrollBar()->sizeHint().width();
    Splitter1->setSizes({width() - gridWidth, gridWidth});
    BuildBars();
}

TFunctionsForm::~TFunctionsForm() { FreeEditorBitmaps(); }

void TFunctionsForm::BuildSelectionList() {
    Auswahlliste = new QListWidget(this);
    Auswahlliste->setItemDelegate(new TSelectionLineDelegate(Auswahlliste));
    Auswahlliste->setUniformItemSizes(true);
    Auswahlliste->setDragEnabled(true);
    Auswahlliste->setDragDropMode(QAbstractItemView::DragOnly);
    Auswahlliste->setDefaultDropAction(Qt::CopyAction);
    Auswahlliste->viewport()->installEventFilter(this);
    Auswahlliste->viewport()->setMouseTracking(true);
    Auswahlliste->installEventFilter(this);
    Auswahlliste->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Auswahlliste, &QWidget::customContextMenuRequested, this, &TFunctionsForm::PopupMenu2Popup);
    connect(Auswahlliste, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* line) { ed_EingabeFunktion->setText(line->text()); });
    connect(Auswahlliste, &QListWidget::itemDoubleClicked, this,
            platform::GuardedSlot([this] { OpenParametersOfSelected(); }));

    PopupMenu2 = new QMenu(this);
    Delete2 = new QAction("Delete function", this);
    platform::SetTag(*Delete2, kTagDeleteFunction);
    Delete2->setShortcut(QKeySequence(Qt::Key_Delete));
    Delete2->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu2->addAction(Delete2);
    Auswahlliste->addAction(Delete2);
    connect(Delete2, &QAction::triggered, this, platform::GuardedSlot([this] { sf_deleteClick(Delete2); }));
}

void TFunctionsForm::BuildItemGrid() {
    DrawGrid1 = new TDrawGrid(this);
    // Bold at 10 points: at the list's 9 the plot canvas's unsmoothed glyphs run into each other.
    QFont font = Auswahlliste->font();
    font.setPointSize(10);
    font.setBold(true);
    DrawGrid1->setFont(font);
    // The rows line up with the selection list's lines.
    DrawGrid1->SetDefaultRowHeight(TSelectionLineDelegate::LineHeight);
    LoadEditorBitmaps(DrawGrid1->DefaultRowHeight());
    DrawGrid1->SetColWidths({kArrowWidth + 2, kStateWidth + 5, kStateWidth, kKindWidth, kStateWidth + 25,
                             kFunctionColWidth, kFunctionColWidth});
    DrawGrid1->OnDrawCell = [this](platform::Canvas& canvas, int col, int row, const platform::TRect& rect,
                                   bool selected) { DrawGrid1DrawCell(canvas, col, row, rect, selected); };
    DrawGrid1->OnMouseDown = [this](QMouseEvent& e) { platform::Guarded([&] { DrawGrid1MouseDown(e); }); };
    DrawGrid1->OnMouseUp = [this](QMouseEvent&) { platform::Guarded([this] { setcurrentfunction(); }); };
    DrawGrid1->OnMouseMove = [this](QMouseEvent& e) { DrawGrid1MouseMove(e); };
    DrawGrid1->OnDblClick = [this](QMouseEvent& e) { platform::Guarded([&] { DrawGrid1DblClick(e); }); };
    DrawGrid1->OnDragOver = [this](QObject* source, int col, int row) {
        return DrawGrid1DragOver(source, col, row);
    };
    DrawGrid1->OnDragDrop = [this](QObject* source, int col, int row) {
        platform::Guarded([&] { DrawGrid1DragDrop(source, col, row); });
    };
    DrawGrid1->OnKeyDown = [this](QKeyEvent& key) { return DrawGrid1KeyDown(key); };

    PopupMenu1 = new QMenu(this);
    Remove1 = new QAction("Remove function", this);
    platform::SetTag(*Remove1, kTagRemoveFunction);
    PopupMenu1->addAction(Remove1);
    connect(Remove1, &QAction::triggered, this, platform::GuardedSlot([this] { Remove1Click(Remove1); }));
}

void TFunctionsForm::BuildBars() {
    ontop = new TBarButton(this);
    ontop->setText("\u2191");
    BindOnTopButton(*ontop);
    BitBtn3 = new QPushButton("?", this);
    BitBtn3->setFixedWidth(30);
    connect(BitBtn3, &QPushButton::clicked, this, platform::GuardedSlot(ShowProgramHelp));
    auto* topBar = new QHBoxLayout;
    topBar->setSpacing(2);
    topBar->addWidget(ontop);
    topBar->addWidget(BitBtn3);
    topBar->addWidget(ed_EingabeFunktion, 1);

    BitBtn1 = new QPushButton("&Redraw", this);
    platform::SetTag(*BitBtn1, kTagRedraw);
    connect(BitBtn1, &QPushButton::clicked, this, platform::GuardedSlot([this] { BitBtn1Click(BitBtn1); }));
    Button3 = new QPushButton("Animate", this);
    Button3->hide();
    connect(Button3, &QPushButton::clicked, this, platform::GuardedSlot([this] { Button3Click(); }));
    auto* bottomBar = new QHBoxLayout;
    bottomBar->addWidget(BitBtn1);
    bottomBar->addWidget(Button3);
    bottomBar->addStretch();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1Panel = new QLabel(StatusBar1);
    StatusBar1Panel->setFixedWidth(200);
    StatusBar1->addWidget(StatusBar1Panel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(topBar);
    layout->addWidget(Splitter1, 1);
    layout->addLayout(bottomBar);
    layout->addWidget(StatusBar1);
}

void TFunctionsForm::init(const QRect& bounds, bool visible) {
    PlaceToolWindowAtStart(*this, *ontop, bounds, false, visible);
    if (const TGenericForm* main = MainWindow(); main && main->Valid) RefreshSelectionList();
}

void TFunctionsForm::SetStatusText(const std::string& text) {
    StatusBar1Panel->setText(QString::fromStdString(text));
}

bool TFunctionsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Auswahlliste && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                platform::Guarded([this] { OpenParametersOfSelected(); });
                return true;
            case Qt::Key_Insert:
                platform::Guarded([this] { DropSelectedOnCurrentRow(); });
                return true;
            default:
                break;
        }
    }
    if (watched == Auswahlliste || watched == Auswahlliste->viewport()) {
        SelectionListEvent(*event);
        return false;
    }
    if (watched != ed_EingabeFunktion) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) SetStatusText(ed_EingabeFunktion->text().toStdString());
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        char Key = Enter;
        platform::Guarded([&] { ed_EingabeFunktionKeyPress(ed_EingabeFunktion, Key); });
        return Key == 0;
    }
    // A context menu takes the focus only for a moment; the line is not left.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        platform::Guarded([this] { ed_EingabeFunktionExit(ed_EingabeFunktion); });
    return false;
}

void TFunctionsForm::OpenParametersOfSelected() {
    const std::shared_ptr<TFunktion> f = FunctionOfListLine(Auswahlliste->currentRow());
    if (!f || f->getDependenceParams().Count() == 0) return;
    CurrentFunktion = f;
    EditParameters();
}

void TFunctionsForm::SelectionListEvent(QEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress: {
            auto& press = static_cast<QMouseEvent&>(event);
            if (press.button() != Qt::LeftButton || press.modifiers() != Qt::NoModifier) return;
            // The line under the mouse is the one selected once the list has the press.
            const QModelIndex line = Auswahlliste->indexAt(press.position().toPoint());
            CurrentFunktion = FunctionOfListLine(line.isValid() ? line.row() : Auswahlliste->currentRow());
            return;
        }
        case QEvent::MouseMove: {
            const QListWidgetItem* line =
                Auswahlliste->itemAt(static_cast<QMouseEvent&>(event).position().toPoint());
            SetStatusText(line ? line->text().toStdString() : std::string());
            return;
        }
        case QEvent::KeyRelease:
            Auswahlliste->viewport()->update();
            return;
        case QEvent::FocusIn:
            // The focus shows on the current line: a list without one would show it nowhere.
            // The definition entered last is the one the user is most likely to go on with.
            if (Auswahlliste->currentRow() < 0 && Auswahlliste->count() > 0) {
                const auto lines =
                    Auswahlliste->findItems(QString::fromStdString(lastEntered_ + "("), Qt::MatchStartsWith);
                Auswahlliste->setCurrentRow(lines.isEmpty() ? 0 : Auswahlliste->row(lines.first()));
            }
            return;
        default:
            return;
    }
}

void TFunctionsForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (isActiveWindow()) {
        platform::Guarded([this] {
            // The press that activated the window may have picked a line already, or may still
            // come: the list keeps its line and its scroll position, so that the press picks
            // the line that was under the pointer.
            const int line = Auswahlliste->currentRow();
            QScrollBar& scroll = *Auswahlliste->verticalScrollBar();
            const int scrolled = scroll.value();
            // The refresh empties the input line of an empty document; a refused line stays.
            const QString typed = ed_EingabeFunktion->text();
            RefreshSelectionList();
            if (line < Auswahlliste->count()) Auswahlliste->setCurrentRow(line);
            scroll.setValue(scrolled);
            // What the user types next is a new definition, not more of the one shown; a
            // refused one is corrected where its fault is. Back from a dialog opened here,
            // the keyboard stays with the control that opened it.
            if (ErrorNumber != 0 && refusalCursor_ >= 0) {
                ed_EingabeFunktion->setFocus();
                ed_EingabeFunktion->setText(typed);
                PlaceRefusalCursor();
            } else if (backFromDialog_ && focusWidget()) {
                focusWidget()->setFocus(Qt::ActiveWindowFocusReason);
            } else {
                FocusInputLine();
            }
        });
    } else {
        platform::Guarded([this] { ed_EingabeFunktionExit(this); });
    }
}

// On its way back from a dialog the window manager may pass the activation through other
// windows of ours: only the user's own press of a key or a button elsewhere ends the return.
void TFunctionsForm::FocusWindowChanged(QWindow* now) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (now && modal && modal->windowHandle() == now)
        backFromDialog_ = backFromDialog_ || lastFocusWindow_ == windowHandle();
    if (now) lastFocusWindow_ = now;
}

// Delete2 is the menu's only entry and is offered only over a selected line. Hiding it
// instead would switch off its Del shortcut as well.
void TFunctionsForm::PopupMenu2Popup(const QPoint& position) {
    const QListWidgetItem* line = Auswahlliste->itemAt(position);
    if (line && line->isSelected()) PopupMenu2->popup(Auswahlliste->viewport()->mapToGlobal(position));
}

void TFunctionsForm::FocusInputLine() {
    ed_EingabeFunktion->setFocus();
    // What the user types next is a new definition, not more of the one shown.
    ed_EingabeFunktion->selectAll();
}

void TFunctionsForm::PostFocusMove() {
    // A definition enters every line again, each asking for the move: the focus moves on
    // once, to the list, not once a line to whatever control that count reaches.
    if (focusMovePending_) return;
    focusMovePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            focusMovePending_ = false;
            focusNextChild();
        },
        Qt::QueuedConnection);
}
