/*
 * Builds bar buttons and a stay-on-top toggle for tool windows, and places such windows before
 * showing them. The placement keeps a window on the screen area and clear of other shown
 * stay-on-top windows. The toggle's click passes the button to ontopClick, which sets the flag on
 * the button's window. PlaceToolWindowAtStart restores bounds, toggle state and visibility, then
 * the flag.
 */
#include "views/tool_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QToolButton>
#include <QWidget>
#include <vector>

#include "platform/event_guard.h"
#include "platform/window_frame.h"
#include "views/bar_button.h"

QToolButton* NewBarButton(QWidget* parent, const char* caption, const char* hint, bool checkable) {
    auto* button = new TBarButton(parent);
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    button->setCheckable(checkable);
    return button;
}

void BindOnTopButton(QAbstractButton& ontop) {
    ontop.setObjectName("ontop");
    ontop.setToolTip("Stay on top");
    ontop.setCheckable(true);
    // The button is also the connection's context, so the connection ends with it; the click runs
    // inside platform::Guarded.
    QObject::connect(&ontop, &QAbstractButton::clicked, &ontop,
                     [button = &ontop] { platform::Guarded([button] { ontopClick(button); }); });
}

void ontopClick(QObject* Sender) {
    auto* button = qobject_cast<QAbstractButton*>(Sender);
    // A sender that is not a button casts to null and is ignored.
    if (button && button->window()) SetStayOnTop(*button->window(), button->isChecked());
}

namespace {

// The frames of the other shown windows kept on top: a window that is not stays under them.
std::vector<QRect> StayOnTopFrames(const QWidget& window) {
    std::vector<QRect> frames;
    // A window that is itself on top need not avoid others, so it gets an empty list.
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return frames;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != &window && other->isVisible() && other->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            frames.push_back(platform::Bounds(*other));
    return frames;
}

}  // namespace

void ShowWhole(QWidget& window) {
    const QRect area = platform::ScreenArea();
    // Its frame as the window manager will draw it around the window's size now.
    const QRect frame = platform::FrameOfSize(window, platform::Bounds(window).topLeft());
    // The frame is first kept on the area, then moved off the on-top frames; bounds change only
    // when the place differs.
    const QRect place = platform::ClearOf(platform::KeptOnArea(frame, area), StayOnTopFrames(window), area);
    if (place != frame) platform::SetBounds(window, place);
}

void ShowAndActivate(QWidget& window) {
    // Placing before show lets the window appear at its final position.
    ShowWhole(window);
    window.show();
    window.raise();
    window.activateWindow();
}

void SetStayOnTop(QWidget& window, bool on) {
    // Returning early avoids the hide and reshow that a flag change causes.
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
    const bool shown = window.isVisible();
    // Changing a window's flags hides it.
    window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown) window.show();
}

void PlaceToolWindowAtStart(QWidget& window, QAbstractButton& ontop, const QRect& bounds, bool down,
                            bool visible) {
    platform::SetBounds(window, bounds);
    ontop.setChecked(down);
    // Visibility is set before the flag, so SetStayOnTop reshows only a window meant to be
    // visible.
    window.setVisible(visible);
    SetStayOnTop(window, ontop.isChecked());
}
