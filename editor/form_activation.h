#pragma once

#include <QDialog>

class QEvent;
class QKeyEvent;
class QShowEvent;
class QWidget;

// True when window, having taken the activation from one of our forms, gives it back without
// that form counting as activated again: a file or colour dialog, or another program (no
// window of ours). Our own forms and message boxes do activate the form on their return.
bool IsDesktopDialog(const QWidget* window);

// A dialog whose FormShow runs when it is shown and FormActivate whenever it becomes active
// again, except on the return from a desktop dialog.
class TActivatingDialog : public QDialog {
public:
    using QDialog::QDialog;
    virtual void FormShow() = 0;
    virtual void FormActivate() = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool skipActivation_ = false;
};
