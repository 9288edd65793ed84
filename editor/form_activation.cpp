#include "editor/form_activation.h"

#include <QColorDialog>
#include <QFileDialog>

bool IsDesktopDialog(const QWidget* window) {
    return window == nullptr || qobject_cast<const QFileDialog*>(window) != nullptr ||
           qobject_cast<const QColorDialog*>(window) != nullptr;
}
