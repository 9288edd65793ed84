#pragma once

#include <QPoint>
#include <QRegion>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/canvas.h"

enum TButtonDirection : std::uint8_t { arwUP, arwRIGHT, arwLEFT, arwDOWN };

// A triangular push button: only a press inside the triangle counts. It paints no background
// of its own, so the parent shows around the triangle. Tab reaches it, Space or Return
// presses it, and the desktop's focus frame shows while it has the keyboard.
class TArrowButton : public QWidget {
    Q_OBJECT

public:
    explicit TArrowButton(QWidget* parent = nullptr);

    TButtonDirection Direction() const { return kDirection; }
    void SetDirection(TButtonDirection direction);
    platform::TColor ButtonColor() const { return kButtonColor; }
    void SetButtonColor(platform::TColor color);
    bool ButtonDown() const { return kButtonDown; }
    // The hit triangle of the last paint; none before the first.
    const std::optional<QRegion>& Region() const { return kRgn; }

    void FreeRegion();

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    void Paint(platform::Canvas& canvas);
    void DrawEdges(platform::Canvas& canvas);

private:
    TButtonDirection kDirection = arwUP;
    platform::TColor kButtonColor = platform::clTeal;
    bool kButtonDown = false;
    std::array<QPoint, 3> kpnts{};
    std::optional<QRegion> kRgn;
};
