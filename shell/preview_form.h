#pragma once

#include <QPoint>

#include "platform/drawing_types.h"
#include "views/plot_window.h"
#include "views/view_state.h"

class QButtonGroup;
class QGridLayout;
class QLabel;
class QSpinBox;
class QToolButton;
class QMouseEvent;

// How many main-view widths (heights) the overview adds on each side of the main view.
extern int PreviewFactorX;
extern int PreviewFactorY;

// The overview window: the surroundings of the main view with the main view as a red
// rectangle that can be dragged, the view-mode buttons and the ZOOM/PAN switch. It is the
// one store of the view mode.
class TPreviewForm : public TGenericForm {
    Q_OBJECT

public:
    explicit TPreviewForm(QWidget* parent = nullptr);

    QWidget* Panel7;  // top bar
    QToolButton* ontop;
    QToolButton* SpeedButton1;  // help
    QLabel* Label1;             // the zoom read-out of the sliders
    QToolButton* SpeedButton2;  // ZOOM/PAN
    QWidget* Panel4;            // bottom bar
    QToolButton* global;
    QToolButton* ref;
    QToolButton* user;
    QSpinBox* UpDown1;  // both preview factors
    QSpinBox* UpDownb;  // the y factor
    QSpinBox* UpDowna;  // the x factor

    TScale scalemode() const { return CurrentScaleMode(); }
    // Changes the view mode and keeps the grid-settings window, the buttons and both plot
    // windows in step. A variable range in the grid-settings window that is not a number
    // raises platform::EConvertError before anything is recalculated.
    void SetScalemode(TScale v);

    void init();
    // The preview's ranges: the main window's, widened on every side by the preview factors.
    void uebersicht() override;
    // The main view's rectangle in the preview's pixels, drawn when both corners map.
    void drawRedRect() override;
    // Places the sliders and arrow buttons around the plot and redraws the rectangle.
    void FormResize();

    void SpeedButton2Click();
    void UpDown1Click();
    void UpDownaClick();
    void UpDownbClick();

    void Image1MouseDown(QMouseEvent& event) override;
    void Image1MouseMove(QMouseEvent& event) override;
    void Image1MouseUp(QMouseEvent& event) override;

    platform::TRect Redrect;  // the main view's rectangle, as last drawn or dragged
    int DragStartX = 0, DragStartY = 0;
    bool PreviewDragging = false;  // a drag of the main view's rectangle is under way

protected:
    bool IsOverview() const override { return true; }
    void ResizeHandler() override { FormResize(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The user mode's setting aside of the reference mark, and the reference mode's choice.
    void SetReferenceAside();
    void ChooseReference();
    void MakeReference(int index);
    // The cursor kept inside the image, as a confined cursor would be.
    QPoint InsideImage(QPoint at) const;
    // The rectangle moved to r, inverted away where it was and drawn where it goes.
    void MoveRedRect(const platform::TRect& r);
    // In the user view the grid-settings dialog shows the main view's ranges as they move.
    void ShowDraggedRanges() const;
    // A drag that is not applied puts the main view and its rectangle back as they were at
    // the press: the view shown, and saved, stays the one drawn.
    void UndoDrag();
    struct DragStart {
        Extended xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        platform::TRect rect{};
    } dragStart_;
    // The number boxes show their numbers: where the bottom bar is too narrow for them beside
    // the view-mode buttons, they take a line of their own below them.
    void ArrangeBottomBar();
    QGridLayout* bottomBar_ = nullptr;
};

extern TPreviewForm* PreviewForm;
