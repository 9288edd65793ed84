/*
 * Draws the item's points with the main window's curve output in not-xor pen mode, restoring copy
 * mode after; without a main window nothing is drawn.
 */
#include "editor/draw_item_xor.h"

#include "model/plot_item.h"
#include "platform/canvas.h"
#include "views/plot_window.h"

void DrawItemXor(TFktItem& item, platform::Canvas& canvas, PointList& points) {
    TGenericForm* main = MainWindow();
    if (!main) return;
    canvas.Pen.Color = item.Color;
    canvas.Pen.Style = item.PenTyp;
    canvas.Pen.Width = item.Breite;
    canvas.Pen.Mode = platform::pmNotXor;
    main->kurvenausgabe(canvas, item, points);
    canvas.Pen.Mode = platform::pmCopy;
}
