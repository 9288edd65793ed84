#pragma once

#include <QToolButton>

// A small tool button that shows the desktop's focus frame while it has the keyboard: the
// style's own sign of it is too faint on a button this small to be seen.
class TBarButton : public QToolButton {
    Q_OBJECT

public:
    explicit TBarButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
