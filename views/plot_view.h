#pragma once

#include <Qt>
#include <vector>

#include "model/line_item.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/extended.h"
#include "views/segment_clip.h"
#include "views/view_types.h"

class PointList;
class TFeldfty;
class TFktItem;

// One image pixel of a world point; invalid when the point has no pixel.
struct TPixelPoint {
    int ix = 0;
    int iy = 0;
    bool valid = false;
};

// The world point of an image pixel; invalid when it cannot be computed.
struct TWorldPoint {
    Extended x = 0;
    Extended y = 0;
    bool valid = false;
};

// The view state of one plot window and its transforms between world values and image
// pixels. It owns no widget, so the geometry can be worked with before any window shows;
// the plot windows derive from it. Fields start zeroed; the window's set-up and the
// configuration fill them.
// cos and sin of the angles of the last polar list: items and parameter values of a
// window mostly share their angles, and the two functions cost more than the rest of a
// polar sample.
struct PolarAngle {
    Extended angle, cos, sin;
};
using PolarAngles = std::vector<PolarAngle>;

class TPlotView {
public:
    TPlotView() = default;
    virtual ~TPlotView() = default;
    TPlotView(const TPlotView&) = delete;
    TPlotView& operator=(const TPlotView&) = delete;

    bool Ready = false;  // the window may recalculate
    platform::TFont GridtextFont;
    // Pen widths: x axis (zero line of a linear y axis, polar rays), y axis (zero line of a
    // linear x axis, 0 dB lines), main and help grid lines and circles. The sub grid width
    // is kept by the preferences; no grid line uses it.
    int lb_xaxis = 0, lb_yaxis = 0, lb_MainGrid = 0, lb_HelpGrid = 0, lb_SubGrid = 0;
    bool Grid_Visible = false;
    bool AxText_Visible = false;    // kept by the preferences; the drawing does not read it
    bool black_white = false;       // grid lines are painted black
    int ReferenceFktItem_sav = -1;  // the item whose reference mark was set aside; -1 none
    // World corners of the main window's rubber band.
    Extended tempx1 = 0, tempx2 = 0, tempy1 = 0, tempy2 = 0;
    platform::TColor backgroundcolor = 0;
    // Axes, main grid lines, help grid lines.
    platform::TColor GridColor1 = 0, GridColor2 = 0, GridColor3 = 0;
    // The classes of logarithmic grid lines.
    platform::TColor weiss0 = 0, weiss1 = 0, weiss2 = 0, weiss3 = 0, weiss4 = 0;
    bool Valid = false;  // the window may draw
    // The plot rectangle inside the image: top-left corner, right and bottom edge, size.
    int ixoff = 0, iyoff = 0;
    int MarginRight = 0, MarginBottom = 0;
    int ixr = 0, iyr = 0;
    int ixpxl = 0, iypxl = 0;
    int heightX = 0;  // band below the plot for the x labels
    int widthY = 0;   // band right of the plot for the y labels
    // The variable range items are sampled over.
    Extended phimin = 0, phimax = 0;
    // Smallest positive y and x of the last extent search.
    Extended yminpos = 0, xminpos = 0;
    // World values at the left, right, bottom and top edge of the plot rectangle.
    Extended xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    // The grid picture: lines, arcs and their labels.
    std::vector<TLineitem> Gitterliste;

    // Equal world spans on both axes; on the polar grid also a square plot rectangle.
    void MakeIsotropic();

    static TPixelPoint WorldToPixel(const TPlotView& window, Extended x, Extended y);
    static TWorldPoint PixelToWorld(int px, int py, const TPlotView& window);

    // Settles the main window's ranges as its mapping draws them: floors for non-positive
    // bounds on logarithmic and decibel axes, equal or too narrow bounds widened.
    static void Checkborder();

    // Writes the pixel position of every sample of the list for the current grid type. The
    // mappings repair unusable ranges of this window on the way; the repairs stay.
    void MapToPixels(PointList& list);
    void MapLinear(PointList& list);
    void MapYLog(PointList& list);
    void MapXLog(PointList& list);
    void MapXYLog(PointList& list);
    void MapPolar(PointList& list);
    // The pixel position of a sample before truncation, however far from the image, in the
    // ranges and geometry of the last mapping.
    TPixelPosition PixelPosition(const TFeldfty& p) const;

    // Samples every shown item and sets the view ranges by the view mode; false only when
    // the range input is refused.
    bool RecalcCurves();
    void SampleAllItems();
    void SampleItem(int index);
    void SampleParameterSets(TFktItem& item, int P1, int P2);
    // Widen the extents by the valid samples of one point list, one item, all shown items.
    void PointListExtents(const PointList& list);
    void ItemExtents(TFktItem& item);
    void sucheglobal();
    void ApplyScaleMode();

protected:
    // The window's image follows the plot rectangle; a view without an image has nothing to do.
    virtual void ResizeImage(int width, int height);
    // The cursor over the plot image; a view without an image shows none.
    virtual void SetPlotCursor(Qt::CursorShape shape);

private:
    // yminpos and xminpos where a logarithmic axis needs them: a substitute that is not
    // positive itself (no extent search yet, no positive sample) becomes 1e-5 and 1e-20.
    Extended PositiveYminpos();
    Extended PositiveXminpos();
    void SamplePointList(int P1, int P2, PointList& list, TFktItem& item);
    void ResetExtents();

    PolarAngles polarAngles_;
    bool rangesRefused_ = false;  // the main window's last recalculation refused the range input
};

// The main window's view: the range guard and the range input always work on it,
// whichever window asks. The main window registers itself here.
extern TPlotView* MainView;

// Turns polar samples (angle x in radians, radius y) into cartesian ones, in place. The
// cosines and sines of the list's angles stay in `angles` for the next list.
void PolarToCartesian(PointList& list, PolarAngles& angles);
