#include "platform/window_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/hooks.h"

namespace platform {

namespace {

// Until a window manager has framed one of our windows, no frame is assumed.
QMargins lastFrameMargins;

// The frame asked for, and the client rectangle given for it while the real frame was not
// known; both go once the window stands where it was asked to.
constexpr const char* kWantedFrame = "cwWantedFrame";
constexpr const char* kGivenInner = "cwGivenInner";
// Corrections after which the window manager is left to have its way.
constexpr const char* kCorrections = "cwFrameCorrections";
constexpr int kMaxCorrections = 3;

// The margins of a window the window manager has framed. Qt may keep margins it read while the
// window manager was still making the frame (1x1 pixels then): a frame that does not hold its
// window is none.
std::optional<QMargins> KnownMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    if (margins.isNull()) return std::nullopt;
    // While a window changes its size, the frame the window manager last told may still have
    // the old one: no frame is that thick.
    constexpr int kThickestFrame = 64;
    const int thickest = std::max({margins.left(), margins.top(), margins.right(), margins.bottom()});
    if (!frame.contains(inner) || thickest > kThickestFrame) return std::nullopt;
    return margins;
}

void Forget(QWidget& window) {
    window.setProperty(kWantedFrame, QVariant());
    window.setProperty(kGivenInner, QVariant());
    window.setProperty(kCorrections, QVariant());
}

// Moves a window whose frame has just become known to where its frame was asked for.
void Correct(QWidget& window) {
    const QVariant wanted = window.property(kWantedFrame);
    const std::optional<QMargins> margins = KnownMargins(window);
    if (!margins) return;
    lastFrameMargins = *margins;
    if (!wanted.isValid()) return;
    const int corrections = window.property(kCorrections).toInt();
    if (window.frameGeometry() == wanted.toRect() || corrections >= kMaxCorrections) {
        Forget(window);
        return;
    }
    window.setProperty(kCorrections, corrections + 1);
    window.setGeometry(InnerGeometry(wanted.toRect(), *margins));
}

class FrameKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::WindowActivate:
                if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow())
                    Correct(*window);
                break;
            default:
                break;
        }
        return false;
    }
};

QObject& Keeper() {
    static auto* keeper = new FrameKeeper(QCoreApplication::instance());
    return *keeper;
}

}  // namespace

QRect InnerGeometry(const QRect& frame, const QMargins& margins) { return frame.marginsRemoved(margins); }

QMargins LearnedFrameMargins() { return lastFrameMargins; }

void SetLearnedFrameMargins(const QMargins& margins) { lastFrameMargins = margins; }

void SetBounds(QWidget& window, const QRect& frame) {
    window.removeEventFilter(&Keeper());
    window.installEventFilter(&Keeper());
    if (const std::optional<QMargins> margins = KnownMargins(window)) {
        Forget(window);
        window.setGeometry(InnerGeometry(frame, *margins));
        return;
    }
    // Not framed yet: a window moved before it exists is placed by its frame's corner.
    const QRect inner = InnerGeometry(frame, lastFrameMargins);
    window.resize(inner.size());
    window.move(frame.topLeft());
    window.setProperty(kWantedFrame, frame);
    window.setProperty(kGivenInner, window.geometry());
    window.setProperty(kCorrections, 0);
}

QRect Bounds(const QWidget& window) {
    if (KnownMargins(window)) return window.frameGeometry();
    const QVariant wanted = window.property(kWantedFrame);
    if (wanted.isValid() && window.property(kGivenInner).toRect() == window.geometry())
        return wanted.toRect();
    return window.geometry().marginsAdded(lastFrameMargins);
}

QRect ScreenArea() {
    if (TestHooks().screenSize) return QRect(QPoint(0, 0), TestHooks().screenSize());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect FrameOfSize(const QWidget& window, QPoint topLeft) {
    return {topLeft, window.size().grownBy(KnownMargins(window).value_or(lastFrameMargins))};
}

void CenterOnScreen(QWidget& window) {
    const QRect area = ScreenArea();
    QRect frame = FrameOfSize(window, {});
    frame.moveCenter(area.center());
    SetBounds(window, KeptOnArea(frame, area));
}

QRect KeptOnArea(QRect frame, const QRect& area) {
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    return frame;
}

QRect ClearOf(const QRect& frame, const std::vector<QRect>& obstacles, const QRect& area) {
    const auto clear = [&obstacles](const QRect& place) {
        return std::none_of(obstacles.begin(), obstacles.end(),
                            [&place](const QRect& obstacle) { return obstacle.intersects(place); });
    };
    if (clear(frame)) return frame;
    // Beside each obstacle, on each of its four sides, keeping the other coordinate.
    std::vector<QRect> places;
    for (const QRect& obstacle : obstacles) {
        for (const QPoint corner :
             {QPoint(obstacle.left() - frame.width(), frame.top()), QPoint(obstacle.right() + 1, frame.top()),
              QPoint(frame.left(), obstacle.top() - frame.height()),
              QPoint(frame.left(), obstacle.bottom() + 1)})
            places.push_back(KeptOnArea(QRect(corner, frame.size()), area));
    }
    const auto distance = [&frame](const QRect& place) {
        return (place.topLeft() - frame.topLeft()).manhattanLength();
    };
    std::stable_sort(places.begin(), places.end(),
                     [&distance](const QRect& a, const QRect& b) { return distance(a) < distance(b); });
    const auto found = std::find_if(places.begin(), places.end(), clear);
    return found != places.end() ? *found : frame;
}

}  // namespace platform
