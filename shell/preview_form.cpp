#include "shell/preview_form.h"

TPreviewForm* PreviewForm = nullptr;

TPreviewForm::TPreviewForm(QWidget* parent) : QWidget(parent) {}

TScale CurrentScaleMode() { return PreviewForm ? PreviewForm->scalemode() : stuser; }
