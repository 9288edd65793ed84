#pragma once

#include <QMargins>
#include <QRect>
#include <vector>

class QWidget;

namespace platform {

// A top-level window's position and size name its frame, title bar included, as the
// platform's windows have them: so two windows placed side by side never overlap, whatever
// the window manager draws around them.

// The client rectangle of a frame with these margins around it.
QRect InnerGeometry(const QRect& frame, const QMargins& margins);

// The margins assumed for windows the window manager has not framed yet: those of the last
// window it framed; none where there is no window manager.
QMargins LearnedFrameMargins();
void SetLearnedFrameMargins(const QMargins& margins);

// Places the window's frame. A window shown later is corrected once its frame is known.
void SetBounds(QWidget& window, const QRect& frame);

// The window's frame rectangle, as SetBounds takes it.
QRect Bounds(const QWidget& window);

// The part of the screen the windows may take: the desktop's panels left out.
QRect ScreenArea();

// Places the window's frame in the middle of the screen, its title bar on the screen even
// where the frame is taller than the screen.
void CenterOnScreen(QWidget& window);

// The frame moved as little as it takes to stand whole on the area; a frame larger than the
// area keeps its top-left corner (and with it the title bar) on it.
QRect KeptOnArea(QRect frame, const QRect& area);

// The frame moved on the area, as near to where it was as possible, so that none of the
// obstacles covers it; where no such place exists it stays where it was.
QRect ClearOf(const QRect& frame, const std::vector<QRect>& obstacles, const QRect& area);

// The frame of a window about to be shown: its size now, with the margins of its frame.
QRect FrameOfSize(const QWidget& window, QPoint topLeft);

}  // namespace platform
