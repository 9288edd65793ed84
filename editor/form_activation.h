#pragma once

class QWidget;

// True when window, having taken the activation from one of our forms, gives it back without
// that form counting as activated again: a file or colour dialog, or another program (no
// window of ours). Our own forms and message boxes do activate the form on their return.
bool IsDesktopDialog(const QWidget* window);
