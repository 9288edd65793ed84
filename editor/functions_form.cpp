#include "editor/functions_form.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

#include "platform/component_tag.h"
#include "platform/event_guard.h"

TFunctionsForm* FunctionsForm = nullptr;

TFunctionsForm::TFunctionsForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    platform::SetTag(*this, 599);
    setWindowTitle("CurveWorkshop Functions Window");
    resize(690, 243);
    setMinimumSize(300, 180);

    ed_EingabeFunktion = new QLineEdit(this);
    ed_EingabeFunktion->installEventFilter(this);

    Auswahlliste = new QListWidget(this);
    Auswahlliste->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Auswahlliste, &QWidget::customContextMenuRequested, this, &TFunctionsForm::PopupMenu2Popup);

    PopupMenu2 = new QMenu(this);
    Delete2 = new QAction("Delete function", this);
    platform::SetTag(*Delete2, 603);
    Delete2->setShortcut(QKeySequence(Qt::Key_Delete));
    Delete2->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu2->addAction(Delete2);
    Auswahlliste->addAction(Delete2);
    connect(Delete2, &QAction::triggered, this,
            [this] { platform::Guarded([this] { sf_deleteClick(Delete2); }); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ed_EingabeFunktion);
    layout->addWidget(Auswahlliste);
}

bool TFunctionsForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched != ed_EingabeFunktion) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        char Key = Enter;
        platform::Guarded([&] { ed_EingabeFunktionKeyPress(ed_EingabeFunktion, Key); });
        return Key == 0;
    }
    // A context menu takes the focus only for a moment; the line is not left.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        platform::Guarded([this] { ed_EingabeFunktionExit(ed_EingabeFunktion); });
    return false;
}

void TFunctionsForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        platform::Guarded([this] { ed_EingabeFunktionExit(this); });
}

// Delete2 is the menu's only entry and is offered only for a selected line. Hiding it
// instead would switch off its Del shortcut as well.
void TFunctionsForm::PopupMenu2Popup(const QPoint& position) {
    if (Auswahlliste->currentRow() >= 0) PopupMenu2->popup(Auswahlliste->viewport()->mapToGlobal(position));
}

void TFunctionsForm::PostFocusMove() {
    QMetaObject::invokeMethod(
        this, [this] { focusNextChild(); }, Qt::QueuedConnection);
}

// The Animate button comes with the item grid; until then there is nothing to show.
void TFunctionsForm::Animatebutton() {}
