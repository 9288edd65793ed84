#pragma once

#include <QRect>
#include <QWidget>

class QToolButton;
class QPushButton;
class QTreeWidget;

// The window of function dependencies: one root per function, under each function the
// functions it uses, and so on down.
class TTreeviewForm : public QWidget {
    Q_OBJECT

public:
    explicit TTreeviewForm(QWidget* parent = nullptr);

    // Start-up placement: the frame's bounds, the stay-on-top button and the visibility.
    void init(const QRect& bounds, bool down, bool visible);

    QToolButton* ontop;
    QPushButton* BitBtn3;    // "?": the help button
    QTreeWidget* treeview1;  // the tree of the functions and what they call
};

extern TTreeviewForm* TreeviewForm;

// One root per function of FunctionList, by its left-hand name, and nothing below them.
void FillDependencyTreeRoots();
