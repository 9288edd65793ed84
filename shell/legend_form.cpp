/*
 * Shows the plot items as a legend list and keeps the grid-settings window's reference chooser in
 * step with it. RefreshLegend builds one entry per shown and valid item of ItemList. Each row
 * holds its item as a plain pointer, which ItemInDocument checks against ItemList before use.
 * LegendEntryDelegate paints each row with its active mark, colour swatch, reference mark and
 * text. A click makes the entry's item CurrentItem and the only active item, and the context menu
 * and the keys lead to that same handler, so the menu commands act on CurrentItem.
 */
#include "shell/legend_form.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <vector>

#include "editor/document_edit.h"
#include "editor/draw_grid.h"
#include "editor/editor_bitmaps.h"
#include "editor/functions_form.h"
#include "editor/item_validation.h"
#include "editor/line_reentry.h"
#include "editor/localization.h"
#include "editor/selection_list.h"
#include "editor/styles_form.h"
#include "model/catalogue_numbers.h"
#include "model/document.h"
#include "model/globals.h"
#include "model/window_requests.h"
#include "platform/component_tag.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/qt_colors.h"
#include "platform/window_frame.h"
#include "shell/function_info_form.h"
#include "shell/main_form.h"
#include "shell/reference_chooser.h"
#include "shell/settings_form.h"
#include "shell/shell_helpers.h"
#include "shell/value_table.h"
#include "views/main_window_requests.h"
#include "views/tool_window.h"

TLegendeForm* LegendeForm = nullptr;

namespace {

// Pixel offsets within a row: the swatch starts after the arrow image's width, the reference image
// at 55 and the text at 75.
constexpr int kSwatchWidth = 25;
constexpr int kSwatchHeight = 18;
constexpr int kReferenceLeft = 55;
constexpr int kTextLeft = 75;
const QColor kReferenceText = platform::ToQColor(32768);  // green

// Adds a menu command and tags it, so the constructor can build each action in its initializer
// list.
QAction* NewItem(QMenu& menu, const char* caption, int tag) {
    QAction* item = menu.addAction(caption);
    platform::SetTag(*item, tag);
    return item;
}

// An entry keeps its item as a plain pointer; the document may have dropped the item
// since the last refresh, so it is looked up before use.
TFktItem* ItemInDocument(const QVariant& entry) {
    // Only the address is compared, so a dropped item is never dereferenced; a null entry gives -1
    // and so null.
    const auto* item = static_cast<const TFktItem*>(entry.value<void*>());
    const int index = item ? ItemList.IndexOf(item) : -1;
    return index < 0 ? nullptr : ItemList[index].get();
}

class LegendEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect& r = option.rect;
        painter->save();
        painter->fillRect(r, Qt::white);
        // A row whose item has left the document still shows its text, in the painter's current
        // pen, with no marks.
        if (const TFktItem* item = ItemInDocument(index.data(Qt::UserRole))) {
            const QImage& arrow = EditorBitmap("PFEIL");
            // The arrow marks only the active item, but its width is left free on every row so the
            // swatches line up.
            if (item->active) painter->drawImage(r.left(), r.top(), arrow);
            const int w = arrow.width();
            painter->setPen(Qt::white);
            painter->setBrush(platform::ToQColor(item->Color));
            // The desktop's rounded rectangle leaves out its right and bottom edge.
            painter->drawRoundedRect(QRect(r.left() + w, r.top(), kSwatchWidth - 1, kSwatchHeight - 1), 4, 4);
            if (item->Referenz) painter->drawImage(r.left() + kReferenceLeft, r.top(), EditorBitmap("REF"));
            // Reference curves get their text in kReferenceText, all others in black.
            painter->setPen(item->Referenz ? kReferenceText : QColor(Qt::black));
        }
        // Opaque mode fills the text's background with the palette's base colour.
        painter->setBackground(option.palette.base());
        painter->setBackgroundMode(Qt::OpaqueMode);
        painter->setFont(option.font);
        const QString text = index.data().toString();
        const QFontMetrics metrics(option.font);
        // The baseline sits 2 pixels below the row top plus the font's ascent.
        painter->drawText(r.left() + kTextLeft, r.top() + 2 + metrics.ascent(), text);
        painter->restore();
    }
    // The width reaches from the text start to the end of the text plus 4 pixels; the height is
    // fixed to TSelectionLineDelegate::LineHeight, which suits the list's uniform item sizes.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics metrics(option.font);
        return {kTextLeft + metrics.horizontalAdvance(index.data().toString()) + 4,
                TSelectionLineDelegate::LineHeight};
    }
};

}  // namespace

std::string LegendText(const TFktItem& item) {
    const auto left = [](const std::shared_ptr<TFunktion>& f, const char* missing) {
        return f ? f->Leftname() : std::string(missing);
    };
    switch (item.fkttyp()) {
        case fty:
            return left(item.Funktion1, "???");
        case ftxtyt:
            return left(item.Funktion1, "???") + ", " + left(item.Funktion2, "???");
        case ftfxy:
            return item.Funktion1 ? item.Funktion1->InputString() : "???";
    }
    // Reached only for a kind outside the three handled.
    return "";
}

TLegendeForm::TLegendeForm(QWidget* parent)
    : QWidget(parent, Qt::Tool),
      Panel1(new QWidget(this)),
      ontop(NewBarButton(Panel1, "\u2191", "Stay on top")),
      SpeedButton1(NewBarButton(Panel1, "?", "Help")),
      Displayliste(new QListWidget(this)),
      StatusBar1(new QStatusBar(this)),
      StatusBar1Panel(new QLabel(StatusBar1)),
      PopupMenu1(new QMenu(this)),
      SavetoFile1(NewItem(*PopupMenu1, "Save as Table", kTagSaveAsTable)),
      Referenzkurve1(NewItem(*PopupMenu1, "Reference", kTagReference)),
      Funktionsinfo1(NewItem(*PopupMenu1, "Function Info", kTagFunctionInfo)) {
    platform::SetTag(*this, kTagLegendWindow);
    setWindowTitle("Legend");
    resize(220, 200);

    BindOnTopButton(*ontop);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->addWidget(ontop);
    bar->addWidget(SpeedButton1);
    bar->addStretch();

    // The delegate is a child of the list, which deletes it.
    Displayliste->setItemDelegate(new LegendEntryDelegate(Displayliste));
    // Every row has the same height, so the list can size rows without asking the delegate for
    // each one, which counts in long lists.
    Displayliste->setUniformItemSizes(true);
    // Mouse tracking sends moves without a pressed button, so the status line follows the pointer;
    // the viewport gets mouse events and the list itself key presses, hence two filters.
    Displayliste->viewport()->setMouseTracking(true);
    Displayliste->viewport()->installEventFilter(this);
    Displayliste->installEventFilter(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1Panel->setMinimumWidth(50);
    StatusBar1->addWidget(StatusBar1Panel, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    column->addWidget(Displayliste, 1);
    column->addWidget(StatusBar1);

    // The menu request is taken by the form, with the point in form coordinates; PopupMenu1Popup
    // maps it into the list's viewport.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { platform::Guarded([this, at] { PopupMenu1Popup(at); }); });
    connect(Displayliste, &QListWidget::clicked, this,
            platform::GuardedSlot([this] { DisplaylisteClick(); }));
    connect(Displayliste, &QListWidget::doubleClicked, this,
            platform::GuardedSlot([this] { DisplaylisteDblClick(); }));
    connect(SpeedButton1, &QToolButton::clicked, this,
            platform::GuardedSlot([this] { SpeedButton1Click(); }));
    connect(SavetoFile1, &QAction::triggered, this, platform::GuardedSlot([this] { SavetoFile1Click(); }));
    connect(Referenzkurve1, &QAction::triggered, this,
            platform::GuardedSlot([this] { Referenzkurve1Click(); }));
    connect(Funktionsinfo1, &QAction::triggered, this,
            platform::GuardedSlot([this] { Funktionsinfo1Click(); }));

    FormCreate();
    // The request refreshes only when LegendFilledAlready() is false, and the destructor removes
    // it so no request reaches a deleted window.
    InstalledWindowRequests().refreshLegend = [this] {
        if (!LegendFilledAlready()) RefreshLegend();
    };
}

TLegendeForm::~TLegendeForm() { InstalledWindowRequests().refreshLegend = nullptr; }

void TLegendeForm::FormCreate() {
    // The window starts not on top; init may change that from the stored layout.
    ontop->setChecked(false);
    SetStayOnTop(*this, false);
}

void TLegendeForm::init(const QRect& bounds, bool down, bool visible) {
    PlaceToolWindowAtStart(*this, *ontop, bounds, down, visible);
}

namespace {

// One legend entry: its text and the item it stands for.
struct LegendEntry {
    QString text;
    TFktItem* item;
};

std::vector<LegendEntry> LegendEntries() {
    std::vector<LegendEntry> entries;
    // Entries follow ItemList order, and both the list and the chooser are filled in that order,
    // so a row number stands for the same entry in both.
    for (const auto& item : ItemList)
        if (item->Darstellung && item->Item_Valid)
            entries.push_back({QString::fromStdString(LegendText(*item)), item.get()});
    return entries;
}

bool ListShows(const QListWidget& list, const std::vector<LegendEntry>& entries) {
    // A different count fails at once; otherwise each row must hold the same item pointer and the
    // same text, in the same order.
    if (list.count() != static_cast<int>(entries.size())) return false;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem& shown = *list.item(row);
        const LegendEntry& entry = entries[static_cast<std::size_t>(row)];
        if (shown.data(Qt::UserRole).value<void*>() != entry.item || shown.text() != entry.text) return false;
    }
    return true;
}

bool ChooserShows(const TReferenceChooser& chooser, const std::vector<LegendEntry>& entries) {
    if (chooser.count() != static_cast<int>(entries.size())) return false;
    for (int i = 0; i < chooser.count(); ++i) {
        const LegendEntry& entry = entries[static_cast<std::size_t>(i)];
        if (chooser.EntryItem(i) != entry.item || chooser.itemText(i) != entry.text) return false;
    }
    return true;
}

}  // namespace

// A large document refreshes the legend after every action, mostly to the same entries:
// making ten thousand rows again costs more than comparing them. Kept entries are shown as a
// refill leaves them, with no current row, and painted again for colours changed meanwhile.
void TLegendeForm::RefreshLegend() {
    const std::vector<LegendEntry> entries = LegendEntries();
    if (ListShows(*Displayliste, entries)) {
        Displayliste->reset();
        RepaintList();
    } else {
        Displayliste->clear();
        // A row is given its data before it joins the list: once there, each change of it
        // looks the row up, and that grows with the list.
        for (const LegendEntry& entry : entries) {
            auto* row = new QListWidgetItem(entry.text);
            row->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(entry.item)));
            Displayliste->addItem(row);
        }
    }
    // The status text names an entry; one that is gone takes its text along.
    if (Displayliste->findItems(StatusBar1Panel->text(), Qt::MatchExactly).isEmpty()) SetStatusText({});
    // Until the settings window exists, only the legend is refreshed.
    if (!SettingsForm) return;
    TReferenceChooser& chooser = *SettingsForm->ComboBox1;
    if (ChooserShows(chooser, entries)) {
        // Unchanged entries are only repainted, and the chooser keeps its rows.
        chooser.update();
    } else {
        chooser.clear();
        for (const LegendEntry& entry : entries) chooser.AddEntry(entry.text, entry.item);
    }
    int reference = -1;
    // The first entry whose item is the reference curve is selected; with none the index stays -1
    // and the chooser shows no selection. References at rows 2 and 5 give 2.
    for (std::size_t row = 0; row < entries.size() && reference < 0; ++row)
        if (entries[row].item->Referenz) reference = static_cast<int>(row);
    chooser.setCurrentIndex(reference);
}

void TLegendeForm::RepaintList() { Displayliste->viewport()->update(); }

// A row out of range, -1 among them, has no list item and gives null, as does an entry whose item
// has left the document.
TFktItem* TLegendeForm::EntryItem(int row) const {
    const QListWidgetItem* entry = Displayliste->item(row);
    return entry ? ItemInDocument(entry->data(Qt::UserRole)) : nullptr;
}

void TLegendeForm::SetStatusText(const QString& text) { StatusBar1Panel->setText(text); }

void TLegendeForm::DisplaylisteClick() {
    const int row = Displayliste->currentRow();
    // No current row, or a stale entry, leaves everything unchanged.
    TFktItem* item = EntryItem(row);
    if (!item) return;
    CurrentItem = item;
    // The active marks are saved with the document, as the item grid's are.
    const DocumentEdit edit;
    for (const auto& each : ItemList) each->active = false;
    CurrentItem->active = true;
    if (edit.Changed()) MarkFileChanged(true);
    SetStatusText(Displayliste->item(row)->text());
    // Both the legend and the item grid show the active mark, so both are painted again.
    RepaintList();
    if (FunctionsForm) FunctionsForm->DrawGrid1->viewport()->update();
}

void TLegendeForm::PopupMenu1Popup(const QPoint& at) {
    // The menu's commands act on the entry under the pointer, which becomes the current item
    // as a click makes it.
    const QModelIndex entry = Displayliste->indexAt(Displayliste->viewport()->mapFrom(this, at));
    // A point on no entry opens the menu with the current item unchanged.
    if (entry.isValid()) {
        Displayliste->setCurrentRow(entry.row());
        DisplaylisteClick();
    }
    PopupMenu1->popup(mapToGlobal(at));
}

void TLegendeForm::DisplaylisteDblClick() {
    // Opens the style editor modally for the entry's item; without a StylesForm only CurrentItem
    // changes.
    TFktItem* item = EntryItem(Displayliste->currentRow());
    if (!item) return;
    CurrentItem = item;
    if (StylesForm) platform::ExecModal(*StylesForm);
}

void TLegendeForm::DisplaylisteMouseMove(const QPoint& at) {
    const QListWidgetItem* entry = Displayliste->itemAt(at);
    // A pointer over no row empties the status line.
    SetStatusText(entry ? entry->text() : QString());
}

bool TLegendeForm::eventFilter(QObject* watched, QEvent* event) {
    // Mouse moves are only watched and still reach the list; a key press is swallowed when
    // DisplaylisteKeyDown handles it.
    if (watched == Displayliste->viewport() && event->type() == QEvent::MouseMove)
        DisplaylisteMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (watched == Displayliste && event->type() == QEvent::KeyPress)
        return DisplaylisteKeyDown(static_cast<QKeyEvent&>(*event));
    return QWidget::eventFilter(watched, event);
}

// Return on the current entry does what a double click on it does, the menu key what the
// right button does there.
bool TLegendeForm::DisplaylisteKeyDown(const QKeyEvent& key) {
    const QModelIndex current = Displayliste->currentIndex();
    // Without a current row the key goes on to the list unhandled.
    if (!current.isValid()) return false;
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            platform::Guarded([this] {
                // The click runs first, so the entry is current and active before the style editor
                // opens.
                DisplaylisteClick();
                DisplaylisteDblClick();
            });
            return true;
        case Qt::Key_Menu: {
            // The row's centre is mapped from the viewport to form coordinates, which
            // PopupMenu1Popup expects.
            const QPoint centre = Displayliste->visualRect(current).center();
            platform::Guarded([&] { PopupMenu1Popup(Displayliste->viewport()->mapTo(this, centre)); });
            return true;
        }
        default:
            return false;
    }
}

void TLegendeForm::SavetoFile1Click() {
    // Nothing happens without a current item or when it has no value table; the dialog proposes
    // TableFileName and the .tfx extension.
    if (!CurrentItem || !HasValueTable(*CurrentItem)) return;
    const auto chosen =
        platform::PromptSaveFile("", UntaggedCaption(std::string("TableFile|*.tfx|All|*.*")),
                                 TableFileName(*CurrentItem), "tfx");
    if (!chosen) return;
    // Written on this thread once the dialog has closed: the table reads the document.
    SaveTables(*CurrentItem, *chosen);
}

void TLegendeForm::Referenzkurve1Click() {
    if (!SettingsForm) return;
    const DocumentEdit edit;
    // The list row picks the chooser entry; RefreshLegend gives both the same entries in the same
    // order.
    SettingsForm->ComboBox1->setCurrentIndex(Displayliste->currentRow());
    SettingsForm->BitBtn1Click();
    // With no change there is no marking and no switch of the preview.
    if (!edit.Changed()) return;
    // As a reference set in the item grid: saved, marked there, and followed by the preview.
    MarkFileChanged(true);
    SetPreviewScalemode(streference);
}

void TLegendeForm::Funktionsinfo1Click() {
    // WriteFunctionInfo leaves TableLines unchanged and returns false for an item with no first
    // function, and then no window opens.
    if (!CurrentItem || !WriteFunctionInfo(*CurrentItem)) return;
    if (FunktionsinfoForm) FunktionsinfoForm->ShowLines(TableLines);
}

void TLegendeForm::SpeedButton1Click() {
    // Help goes through the main window, and only when it exists.
    if (MainForm) MainForm->Help2Click();
}
