#pragma once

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

    QToolButton* ontop;
    QPushButton* BitBtn3;
    QTreeWidget* treeview1;
};

extern TTreeviewForm* TreeviewForm;

// One root per function of FunctionList, by its left-hand name, and nothing below them.
void FillDependencyTreeRoots();
