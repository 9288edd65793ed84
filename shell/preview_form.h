#pragma once

#include <QWidget>

#include "views/view_types.h"

// The overview window: the one store of the view mode.
class TPreviewForm : public QWidget {
    Q_OBJECT

public:
    explicit TPreviewForm(QWidget* parent = nullptr);

    TScale scalemode() const { return FScalemode; }

    TScale FScalemode = stuser;
    bool PreviewDragging = false;  // a drag of the main view's rectangle is under way
};

extern TPreviewForm* PreviewForm;

// The view mode every plot routine works on; stuser while the overview window does not
// exist yet.
TScale CurrentScaleMode();
