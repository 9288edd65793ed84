#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/canvas.h"

enum TSliderOrientation : std::uint8_t { slHoriz, slVertical };

// A plain slider: a track and a rectangular thumb. A value change redraws only the thumb:
// the background under the old thumb comes back from Bitmap, the one under the new thumb is
// saved there first.
class TSlider : public QWidget {
    Q_OBJECT

public:
    explicit TSlider(QWidget* parent = nullptr);

    int TrackWidth() const { return fTrackWidth; }
    void SetTrackWidth(int width);
    TSliderOrientation Orientation() const { return fOrientation; }
    void SetOrientation(TSliderOrientation orientation);
    platform::TColor TrackColor() const { return fTrackColor; }
    void SetTrackColor(platform::TColor color);
    int ThumbHeight() const { return fThumbHeight; }
    void SetThumbHeight(int height);
    platform::TColor ThumbColor() const { return fThumbColor; }
    void SetThumbColor(platform::TColor color);
    bool Ctl3D() const { return fCtl3D; }
    void SetCtl3D(bool on);
    // The background of the control around the track.
    platform::TColor Color() const { return fColor; }
    void SetColor(platform::TColor color);

    int Minimum() const { return fMin; }
    void SetMinimum(int minimum);
    int Maximum() const { return fMax; }
    void SetMaximum(int maximum);
    int value() const { return fValue; }
    void SetValue(int value);

    // The thumb as last drawn; Left = -1 before the first drawing.
    const platform::TRect& ThumbRect() const { return Thumb; }

    std::function<void()> OnValueChange;
    std::function<void()> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Invalidate();
    void Paint();
    void DrawThumb();
    platform::TRect NewThumb() const;

    platform::TRect Thumb{-1, 0, 0, 0};
    // The control's own drawing surface: the track is drawn into it once, the thumb on top.
    QImage MemDC;
    QImage Bitmap;
    bool paintPending_ = true;
    bool capture = false;
    QPoint capturePoint;
    int captureValue = 0;
    int fTrackWidth = 10;
    platform::TColor fTrackColor = platform::clBtnFace;
    TSliderOrientation fOrientation = slVertical;
    int fThumbHeight = 20;
    platform::TColor fThumbColor = platform::clBtnFace;
    int fMin = 0;
    int fMax = 100;
    int fValue = 0;
    bool fCtl3D = true;
    platform::TColor fColor = platform::clBtnFace;
};
