/*
 * Defines the shared PreviewForm pointer, which starts null, and its constructor.
 */
#include "views/preview_form.h"

TPreviewForm* PreviewForm = nullptr;

TPreviewForm::TPreviewForm(QWidget* parent) : QWidget(parent) {}
