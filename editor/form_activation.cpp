#include "editor/form_activation.h"

#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>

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
