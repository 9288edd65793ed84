#pragma once

#include <functional>
#include <string>

#include "model/line_item.h"
#include "model/range_sentinels.h"
#include "platform/canvas.h"
#include "platform/extended.h"
#include "views/plot_view.h"

// A plot view that builds and paints its grid picture `Gitterliste`: the grid, axis and
// label items of the current grid type, painted over the curves and read afterwards by the
// pen-plotter output. The plot windows derive from it; everything draws on the canvas of
// the window's image.
class TGridView : public TPlotView {
public:
    // Empties the grid picture and runs the builders of the current grid type.
    void BuildGridList(platform::Canvas& canvas);

    void BuildYLinGrid();
    void BuildXLinGrid(platform::Canvas& canvas);
    void BuildYLogGrid();
    void BuildXLogGrid(platform::Canvas& canvas);
    void BuildYdBGrid();
    void BuildXdBGrid(platform::Canvas& canvas);
    void BuildPolarGrid();

    // Fills LogTickTable with the ticks of a logarithmic axis min..max; true when the range
    // is under a tenth of a decade and the ticks are linear, holding their own values.
    bool BuildLogTicks(Extended min, Extended max);

    // The grid step of a draw: builds and paints the grid picture and writes the labels,
    // unless a logarithmic axis without a positive lower bound is pending in the grid status.
    void GitterPaint(platform::Canvas& canvas);
    // Draws the items of the grid picture, the frame and the polar origin mark.
    void PaintGridList(platform::Canvas& canvas);
    // Writes the labels with their ticks, leaving out those that would run into the
    // previous one, and records where they went for the pen-plotter output.
    void Achsenbeschriftung(platform::Canvas& canvas);

private:
    // The builders of an axis of that scale.
    void BuildXGrid(TAxisScale scale, platform::Canvas& canvas);
    void BuildYGrid(TAxisScale scale);
    // Rows and columns of the plot rectangle, edges included; false for a pixel outside or
    // one that does not convert.
    bool RowInside(Extended row, int& iy) const;
    bool ColumnInside(Extended column, int& ix) const;
    // A line across the plot rectangle at a row or a column.
    TLineitem HorizontalLine(int iy, platform::TColor color, int width, platform::TPenStyle style) const;
    TLineitem VerticalLine(int ix, platform::TColor color, int width, platform::TPenStyle style) const;
    // Labels right of the plot for horizontal lines, below it for vertical ones.
    static void SetYLabel(TLineitem& item, const std::string& text);
    void SetXLabel(platform::Canvas& canvas, TLineitem& item, const std::string& text) const;
    // Main lines stay when the grid shows and they have a width, and axes always.
    void KeepMainLine(const TLineitem& item);
    // Dotted help lines half a step outside and between the main lines first..last, at
    // the rows or columns the axis puts its values.
    void AddHelpRows(Extended first, Extended last, const std::function<Extended(Extended)>& row);
    void AddHelpColumns(Extended first, Extended last, const std::function<Extended(Extended)>& column);
    // The width of a label on the image in the label font.
    int LabelWidth(platform::Canvas& canvas, const std::string& text) const;
    // All four stored corners within the plot rectangle.
    bool ItemInside(const TLineitem& item) const;
};
