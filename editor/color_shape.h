#pragma once

#include <QWidget>

#include "platform/colors.h"

// A rectangle filled with a colour inside a black frame; a press on it is reported.
class TColorShape : public QWidget {
    Q_OBJECT

public:
    explicit TColorShape(QWidget* parent = nullptr);

    platform::TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(platform::TColor color);

signals:
    void MouseDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    platform::TColor brushColor_ = platform::clWhite;
};
