#include "editor/form_activation.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/event_guard.h"

bool IsDesktopDialog(const QWidget* window) {
    return window == nullptr || qobject_cast<const QFileDialog*>(window) != nullptr ||
           qobject_cast<const QColorDialog*>(window) != nullptr;
}

void TActivatingDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    skipActivation_ = false;
    platform::Guarded([this] { FormShow(); });
}

void TActivatingDialog::keyPressEvent(QKeyEvent* event) {
    // The buttons here are no default buttons, so that Return in an edit stays the edit's;
    // on a button that has the keyboard, Return presses it, as Space does.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && button && button->isEnabled() && !button->autoDefault()) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TActivatingDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        skipActivation_ = IsDesktopDialog(QApplication::activeWindow());
        return;
    }
    if (!skipActivation_) platform::Guarded([this] { FormActivate(); });
    skipActivation_ = false;
}
