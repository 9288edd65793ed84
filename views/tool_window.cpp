#include "views/tool_window.h"

#include <QAbstractButton>
#include <QToolButton>
#include <QWidget>

#include "platform/event_guard.h"
#include "platform/window_frame.h"

QToolButton* NewBarButton(QWidget* parent, const char* caption, const char* hint, bool checkable) {
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    button->setCheckable(checkable);
    return button;
}

void BindOnTopButton(QAbstractButton& ontop) {
    ontop.setObjectName("ontop");
    ontop.setCheckable(true);
    QObject::connect(&ontop, &QAbstractButton::clicked, &ontop,
                     [button = &ontop] { platform::Guarded([button] { ontopClick(button); }); });
}

void ontopClick(QObject* Sender) {
    auto* button = qobject_cast<QAbstractButton*>(Sender);
    if (button && button->window()) SetStayOnTop(*button->window(), button->isChecked());
}

void ShowAndActivate(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

void SetStayOnTop(QWidget& window, bool on) {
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
    window.setVisible(visible);
    SetStayOnTop(window, ontop.isChecked());
}
