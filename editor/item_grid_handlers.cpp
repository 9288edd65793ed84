// The function editor's item grid: painting its cells, the clicks on them, dropping
// functions onto them and the commands on its items.
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <optional>

#include "editor/animate_form.h"
#include "editor/document_edit.h"
#include "editor/draw_grid.h"
#include "editor/editor_bitmaps.h"
#include "editor/editor_requests.h"
#include "editor/functions_form.h"
#include "editor/item_clicks.h"
#include "editor/item_drop.h"
#include "editor/item_validation.h"
#include "editor/message_window.h"
#include "editor/selection_list.h"
#include "editor/styles_form.h"
#include "model/catalogue_numbers.h"
#include "model/document.h"
#include "model/globals.h"
#include "model/message_catalog.h"
#include "model/parser_list.h"
#include "model/window_requests.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/hooks.h"
#include "views/main_window_requests.h"
#include "views/plot_window.h"
#include "views/tool_window.h"
#include "views/view_requests.h"
#include "views/view_state.h"

namespace {

// A refused mark shows its crossed picture for this many milliseconds after GridBlinkTick.
constexpr int kBlinkMilliseconds = 10;
// Function names of the reference item are written in this green.
constexpr platform::TColor kReferenceText = platform::RGB(0, 128, 0);
// Magenta fill for the empty cells a function can be dropped on.
constexpr platform::TColor kDropMarker = platform::RGB(255, 0, 255);

// Item rows run from 0 to Count-1; the row at Count is the drop row.
bool IsItemRow(int row) { return row >= 0 && row < ItemList.Count(); }

const std::shared_ptr<TFunktion>& FunctionOfCell(const TFktItem& item, int col) {
    // Any column other than the first function's gives the second function.
    return col == kFirstFunctionCol ? item.Funktion1 : item.Funktion2;
}

// A rounded rectangle in the grid's white pen, filled with the colour; the corner ellipse is
// corner by corner pixels and the right and bottom edges are left out.
void RoundRect(platform::Canvas& canvas, int x1, int y1, int x2, int y2, int corner, platform::TColor fill) {
    QPainter& painter = canvas.Painter();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(platform::ToQColor(canvas.Pen.Color), 1));
    painter.setBrush(platform::ToQColor(fill));
    // The rectangle ends two pixels short on the right and bottom, and drawRoundedRect takes
    // radii, so the corner is halved: a corner of 10 gives radii of 5.
    painter.drawRoundedRect(QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2)), corner / 2.0, corner / 2.0);
    painter.restore();
}

void DrawDropMarker(platform::Canvas& canvas, const platform::TRect& rect) {
    RoundRect(canvas, rect.Left, rect.Top, rect.Right, rect.Bottom, 10, kDropMarker);
}

// The refused mark shows its crossed picture until the blink time has passed, then once
// the blank picture, and is done.
void DrawBlink(platform::Canvas& canvas, const platform::TRect& rect, bool& refused, const char* crossed) {
    if (!refused) return;
    // With 10 ms of blink, the crossed picture shows only in repaints right after the refused
    // click. The first later repaint draws the blank picture and clears the flag, so the mark does
    // not blink again.
    if (TickCount() - GridBlinkTick < kBlinkMilliseconds) {
        canvas.Draw(rect.Left, rect.Top, EditorBitmap(crossed));
    } else {
        canvas.Draw(rect.Left, rect.Top, EditorBitmap("BLANK"));
        refused = false;
    }
}

const char* KindPicture(TFktType kind) {
    // The picture follows the current grid type: polar grids show the r and phi variants.
    const bool polar = GridTypeRow(CurrentGridId()).polar;
    switch (kind) {
        case fty:
            return polar ? "R_PHI" : "Y";
        case ftxtyt:
            return polar ? "RTPHIT" : "XTYT";
        case ftfxy:
            // ftfxy leaves the switch for the f(x,y) picture, as does any kind not listed.
            break;
    }
    return polar ? "FPHIR" : "FXY";
}

platform::TFont GridFont(const QFont& font) {
    return {.Name = font.family().toStdString(), .Size = font.pointSize(), .Bold = font.bold()};
}

bool AnyShownValidItem() {
    // Redraw needs an item that is both shown and valid.
    for (const auto& item : ItemList)
        if (item->Darstellung && item->Item_Valid) return true;
    return false;
}

}  // namespace

void TFunctionsForm::DrawGrid1DrawCell(platform::Canvas& canvas, int col, int row,
                                       const platform::TRect& rect, bool selected) {
    // Each cell starts from a solid white brush and a white copy pen; RoundRect draws its outline
    // with this pen.
    canvas.Brush.Style = platform::bsSolid;
    canvas.Brush.Color = platform::clWhite;
    canvas.Pen.Color = platform::clWhite;
    canvas.Pen.Mode = platform::pmCopy;
    const int dropRow = ItemList.Count();
    // Rows from the drop row on hold no item: only the drop row's first-function cell shows the
    // drop marker, and every other such cell is blanked.
    if (row >= dropRow) {
        if (row == dropRow && col == kFirstFunctionCol)
            DrawDropMarker(canvas, rect);
        else
            canvas.FillRect(rect);
        return;
    }
    TFktItem& item = *ItemList[row];
    // Item cells get a white frame before their content.
    canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
    switch (col) {
        case kActiveCol:
            if (item.active) canvas.Draw(rect.Left, rect.Top, EditorBitmap("PFEIL"));
            // The blink is drawn after the arrow, so while it lasts the crossed picture covers it.
            DrawBlink(canvas, rect, item.no_active, "PFEIL_X");
            break;
        case kShownCol:
            // An invalid item shows the forbidden picture in place of its shown state.
            if (item.Item_Valid)
                canvas.Draw(rect.Left, rect.Top, EditorBitmap(item.Darstellung ? "CHECKED" : "NOCHECKED"));
            else
                canvas.Draw(rect.Left, rect.Top, EditorBitmap("FORBIDDEN"));
            break;
        case kReferenceCol:
            if (item.Referenz) canvas.Draw(rect.Left, rect.Top, EditorBitmap("REF"));
            DrawBlink(canvas, rect, item.No_Ref, "REF_X");
            break;
        case kKindCol:
            canvas.Draw(rect.Left, rect.Top, EditorBitmap(KindPicture(item.fkttyp())));
            break;
        case kColorCol:
            // The colour swatch leaves 10 pixels free on the right.
            RoundRect(canvas, rect.Left, rect.Top, rect.Right - 10, rect.Bottom, 6, item.Color);
            break;
        default: {
            const std::shared_ptr<TFunktion>& f = FunctionOfCell(item, col);
            // An empty function cell, such as the second one of an explicit item, shows the drop
            // marker.
            if (!f) {
                DrawDropMarker(canvas, rect);
                break;
            }
            canvas.Font = GridFont(DrawGrid1->font());
            // The reference item's names are green; all others are black.
            canvas.Font.Color = item.Referenz ? kReferenceText : platform::clBlack;
            canvas.TextOut(rect.Left, rect.Top, f->Leftname());
            // A selected function cell gets a red frame, and the brush is set back to white for
            // the next cell.
            if (selected) {
                canvas.Brush.Color = platform::clRed;
                canvas.FrameRect(rect);
                canvas.Brush.Color = platform::clWhite;
            }
        }
    }
}

void TFunctionsForm::DrawGrid1MouseDown(QMouseEvent& event) {
    // The pressed cell is kept in GridCol and GridRow, where Remove1Click reads it.
    DrawGrid1->MouseToCell(event.position().toPoint(), GridCol, GridRow);
    // Presses outside the item rows, the drop row included, do nothing.
    if (GridCol < 0 || !IsItemRow(GridRow)) return;
    TFktItem& item = *ItemList[GridRow];
    CurrentItem = &item;
    // A right click without modifiers opens the removal menu, captioned from the catalogue, only
    // on a function cell that holds a function, and it never changes a mark.
    if (event.button() == Qt::RightButton && event.modifiers() == Qt::NoModifier) {
        const bool functionCell = GridCol == kFirstFunctionCol || GridCol == kSecondFunctionCol;
        if (functionCell && FunctionOfCell(item, GridCol)) {
            std::string caption = Remove1->text().toStdString();
            CatalogText(kTagRemoveFunction, caption);
            Remove1->setText(QString::fromStdString(caption));
            PopupMenu1->popup(event.globalPosition().toPoint());
        }
        RefreshLegend();
        return;
    }
    // The marks are saved with the document.
    const auto marking = [](auto click) {
        // A DocumentEdit taken before the click tells afterwards whether the click changed the
        // saved document; only then is the file marked changed.
        const DocumentEdit edit;
        click();
        if (edit.Changed()) MarkFileChanged(true);
    };
    switch (GridCol) {
        case kActiveCol:
            marking([&] { ClickActiveMark(item); });
            break;
        case kShownCol:
            marking([&] { ClickShownMark(item); });
            // A change in what is shown can show or hide the Animate button.
            Animatebutton();
            break;
        case kReferenceCol:
            marking([&] { ClickReferenceMark(item); });
            break;
        case kColorCol:
            // The colour cell makes the item's first function current without touching the input
            // line.
            CurrentFunktion = item.Funktion1;
            break;
        case kFirstFunctionCol:
        case kSecondFunctionCol:
            // A function cell makes its function current and puts its full definition into the
            // input line; an empty cell makes CurrentFunktion null.
            CurrentFunktion = FunctionOfCell(item, GridCol);
            if (CurrentFunktion)
                ed_EingabeFunktion->setText(QString::fromStdString(CurrentFunktion->Fullstring()));
            break;
        default:
            break;
    }
    RefreshLegend();
    DrawGrid1->viewport()->update();
}

void TFunctionsForm::DrawGrid1MouseMove(QMouseEvent& event) {
    int col = 0;
    int row = 0;
    DrawGrid1->MouseToCell(event.position().toPoint(), col, row);
    // Outside the item rows the status line is cleared; over the mark, kind or colour cells it
    // keeps its text.
    if (col < 0 || !IsItemRow(row)) return SetStatusText("");
    if (col != kFirstFunctionCol && col != kSecondFunctionCol) return;
    const std::shared_ptr<TFunktion>& f = FunctionOfCell(*ItemList[row], col);
    // Over a function cell the status line shows its full definition, or nothing for an empty
    // cell.
    SetStatusText(f ? f->Fullstring() : std::string());
}

// Opens the curve-style dialog on the style and function columns.
void TFunctionsForm::DrawGrid1DblClick(QMouseEvent& event) {
    DrawGrid1->MouseToCell(event.position().toPoint(), GridCol, GridRow);
    if (GridCol < 0 || !IsItemRow(GridRow)) return;
    CurrentItem = ItemList[GridRow].get();
    // The style dialog opens modally for column 3 and after it (the kind, colour and function
    // columns), before the input line is filled.
    if (GridCol >= 3 && StylesForm) platform::ExecModal(*StylesForm);
    // Only the function columns fill the input line.
    if (GridCol != kFirstFunctionCol && GridCol != kSecondFunctionCol) return;
    if (!IsItemRow(GridRow)) return;
    if (const std::shared_ptr<TFunktion>& f = FunctionOfCell(*CurrentItem, GridCol))
        ed_EingabeFunktion->setText(QString::fromStdString(f->Fullstring()));
}

bool TFunctionsForm::DrawGrid1KeyDown(const QKeyEvent& key) {
    const int col = DrawGrid1->Col();
    const int row = DrawGrid1->Row();
    const platform::TRect cell = DrawGrid1->CellRect(col, row);
    // The synthetic click lands at the centre of the current cell, so MouseToCell in the handlers
    // finds that same cell.
    const QPointF centre((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
    const QPointF onScreen = DrawGrid1->viewport()->mapToGlobal(centre);
    const auto mouse = [&](QEvent::Type type, Qt::MouseButton button) {
        return QMouseEvent(type, centre, onScreen, button, button, Qt::NoModifier);
    };
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            QMouseEvent click = mouse(QEvent::MouseButtonDblClick, Qt::LeftButton);
            DrawGrid1DblClick(click);
            return true;
        }
        case Qt::Key_Space: {
            QMouseEvent click = mouse(QEvent::MouseButtonPress, Qt::LeftButton);
            DrawGrid1MouseDown(click);
            // Space also puts the active item's first function into the input line, after the
            // click may have changed which item is active.
            setcurrentfunction();
            return true;
        }
        case Qt::Key_Menu: {
            QMouseEvent click = mouse(QEvent::MouseButtonPress, Qt::RightButton);
            DrawGrid1MouseDown(click);
            return true;
        }
        case Qt::Key_Delete:
            // False leaves the key unhandled when the current cell holds no function.
            if (!IsItemRow(row) || (col != kFirstFunctionCol && col != kSecondFunctionCol) ||
                !FunctionOfCell(*ItemList[row], col))
                return false;
            // Remove1Click works on GridCol and GridRow, so the current cell is stored there
            // first.
            GridCol = col;
            GridRow = row;
            Remove1Click(Remove1);
            return true;
        default:
            return false;
    }
}

void TFunctionsForm::DropSelectedOnCurrentRow() {
    CurrentFunktion = FunctionOfListLine(Auswahlliste->currentRow());
    // Any column but the second function's drops on the first function's column.
    const int col = DrawGrid1->Col() == kSecondFunctionCol ? kSecondFunctionCol : kFirstFunctionCol;
    // Nothing happens without a selected function, or when the cell refuses the drop, as the
    // second column of the drop row does.
    if (CurrentFunktion && acceptsDrop(col, DrawGrid1->Row()))
        DrawGrid1DragDrop(Auswahlliste, col, DrawGrid1->Row());
}

bool TFunctionsForm::DrawGrid1DragOver(QObject* Source, int col, int row) const {
    // Only drags from the selection list are accepted.
    return Source == Auswahlliste && acceptsDrop(col, row);
}

void TFunctionsForm::DrawGrid1DragDrop(QObject* /*Source*/, int col, int row) {
    GridCol = col;
    GridRow = row;
    // The function dropped is CurrentFunktion, not the source; with no list line selected, nothing
    // is dropped.
    if (Auswahlliste->currentRow() < 0 || !CurrentFunktion) return;
    // A drop that would exceed the sample bounds is refused with its reason before anything
    // changes.
    if (const std::string beyond = dropBeyondBounds(CurrentFunktion, col, row); !beyond.empty()) {
        platform::ShowMessage(beyond);
        return;
    }
    // Only a drop that may leave the document as it was is compared: the comparison writes a
    // large document twice.
    const bool appends = DropAppends(row);
    std::optional<DocumentEdit> edit;
    // An appending drop always changes the document, so no DocumentEdit is taken for it.
    if (!appends) edit.emplace();
    // An appended item takes the drop row, so one more row keeps a drop row below it.
    if (dropOnCell(CurrentFunktion, col, row)) DrawGrid1->SetRowCount(DrawGrid1->RowCount() + 1);
    DrawGrid1->SetCurrentCell(col, row);
    RebuildParsers();
    RefreshLegend();
    ValidateFktItems();
    DrawGrid1->viewport()->update();
    RecalcBothWindows();
    // Compared once the curves are sampled again: the new item's sampling step is written too.
    if (appends || edit->Changed()) MarkFileChanged(true);
}

void TFunctionsForm::Remove1Click(QObject* /*Sender*/) {
    // Only a removal that may leave the document as it was is compared: the comparison writes a
    // large document twice.
    const bool changes = RemovalChangesTheDocument(GridCol, GridRow);
    std::optional<DocumentEdit> edit;
    if (!changes) edit.emplace();
    RemoveFunctionFromItem(GridCol, GridRow);
    // Items left empty by the removal are dropped before the items are validated.
    DropEmptyItems();
    ValidateFktItems();
    if (changes || edit->Changed()) MarkFileChanged(true);
    RefreshLegend();
    // A spare row below the drop row.
    DrawGrid1->SetRowCount(ItemList.Count() + 2);
    DrawGrid1->viewport()->update();
    RecalcBothWindows();
}

void TFunctionsForm::BitBtn1Click(QObject* /*Sender*/) {
    // An empty item list shows a message and brings the editor up; the check for a shown valid
    // item then fails too, so a second message follows and the redraw ends.
    if (ItemList.Empty()) {
        ShowMeldung(Language, kNoFunctionChosen, kButtonsOk);
        show();
    }
    Animatebutton();
    if (!AnyShownValidItem()) {
        ShowMeldung(Language, kNothingShown, kButtonsOk);
        show();
        // With nothing to draw, the images of both windows are wiped.
        if (TGenericForm* main = MainWindow()) main->WipeImages();
        if (TGenericForm* overview = OverviewWindow()) overview->WipeImages();
        return;
    }
    // The range edits are read before the parsers are rebuilt and the curves recalculated.
    ReadRangeEdits();
    RebuildParsers();
    RecalcBothWindows();
}

void TFunctionsForm::Animatebutton() {
    bool animated = false;
    for (const auto& item : ItemList) animated = animated || (item->isanimated && item->Darstellung);
    Button3->setVisible(animated);
}

void TFunctionsForm::Button3Click() {
    // Nothing happens while the animation window does not exist.
    if (AnimateForm) ShowAndActivate(*AnimateForm);
}

void TFunctionsForm::setcurrentfunction() {
    // Only the first active item in list order is taken; with none active, CurrentItem and the
    // input line stay as they were.
    for (const auto& item : ItemList) {
        if (!item->active) continue;
        CurrentItem = item.get();
        if (item->Funktion1)
            ed_EingabeFunktion->setText(QString::fromStdString(item->Funktion1->InputString()));
        break;
    }
    DrawGrid1->viewport()->update();
}
