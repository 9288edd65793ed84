#include "editor/treeview_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

#include "editor/editor_requests.h"
#include "model/catalogue_numbers.h"
#include "model/document.h"
#include "model/globals.h"
#include "platform/component_tag.h"
#include "platform/event_guard.h"
#include "views/bar_button.h"
#include "views/main_window_requests.h"
#include "views/tool_window.h"

TTreeviewForm* TreeviewForm = nullptr;

namespace {

// Bright green for a name no function has, black for a valid function, red for an invalid one.
class TDependencyNodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto f = TFunktion::FindFunctionByName(index.data().toString().toStdString());
        QColor text = QColor(0, 255, 0);
        if (f) text = f->Funktion_Valid() ? Qt::black : Qt::red;
        option->palette.setColor(QPalette::Text, text);
        option->palette.setColor(QPalette::HighlightedText, text);
        option->backgroundBrush = Qt::white;
    }
};

std::string UnknownVariable() { return Language == 1 ? "unbekannt" : "unknown"; }

// The functions named N that f uses, each as N(V); a function already on the path from the
// root stands once more without its children, so a cycle ends.
void AddUsedFunctions(QTreeWidgetItem& node, TFunktion& f, std::set<const TFunktion*>& path) {
    path.insert(&f);
    for (int i = 0; i < f.UserFunktionen().Count(); ++i) {
        const std::string& name = f.UserFunktionen()[i];
        const auto used = TFunktion::FindFunctionByName(name);
        const std::string variable = used ? used->Variable() : UnknownVariable();
        auto* child = new QTreeWidgetItem(&node, {QString::fromStdString(name + "(" + variable + ")")});
        if (used && !path.contains(used.get())) AddUsedFunctions(*child, *used, path);
    }
    path.erase(&f);
}

QTreeWidgetItem* Root(const TFunktion& f) {
    return new QTreeWidgetItem({QString::fromStdString(f.Leftname())});
}

// The roots are built whole before the tree takes them: a long chain has many thousands of
// nodes, and the view hears of each root once rather than of every node.
void ShowRoots(const QList<QTreeWidgetItem*>& roots) {
    QTreeWidget& tree = *TreeviewForm->treeview1;
    tree.clear();
    QFont font = tree.font();
    font.setPointSize(12);
    tree.setFont(font);
    tree.addTopLevelItems(roots);
}

}  // namespace

TTreeviewForm::TTreeviewForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    platform::SetTag(*this, kTagDependenciesWindow);
    setWindowTitle("Function Dependencies");
    resize(250, 300);

    ontop = new TBarButton(this);
    ontop->setText("\u2191");
    BindOnTopButton(*ontop);
    BitBtn3 = new QPushButton("?", this);
    BitBtn3->setFixedWidth(30);
    connect(BitBtn3, &QPushButton::clicked, this, platform::GuardedSlot(ShowProgramHelp));

    treeview1 = new QTreeWidget(this);
    treeview1->setHeaderHidden(true);
    treeview1->setIndentation(19);
    treeview1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeview1->setItemDelegate(new TDependencyNodeDelegate(treeview1));
    QFont font = treeview1->font();
    font.setBold(true);
    treeview1->setFont(font);
    QPalette palette = treeview1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    treeview1->setPalette(palette);

    auto* topBar = new QHBoxLayout;
    topBar->addWidget(ontop);
    topBar->addWidget(BitBtn3);
    topBar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(topBar);
    layout->addWidget(treeview1);
}

void TTreeviewForm::init(const QRect& bounds, bool down, bool visible) {
    PlaceToolWindowAtStart(*this, *ontop, bounds, down, visible);
}

void FillDependencyTreeRoots() {
    if (!TreeviewForm) return;
    QList<QTreeWidgetItem*> roots;
    for (const auto& f : FunctionList) roots.append(Root(*f));
    ShowRoots(roots);
}

void UpdateDependencyTree() {
    if (!TreeviewForm) return;
    // Every node looks its function up by name: the index keeps each lookup from walking the list.
    const IndexedFunctionLookups lookups;
    QList<QTreeWidgetItem*> roots;
    for (const auto& f : FunctionList) {
        QTreeWidgetItem* root = Root(*f);
        std::set<const TFunktion*> path;
        AddUsedFunctions(*root, *f, path);
        roots.append(root);
    }
    ShowRoots(roots);
    TreeviewForm->treeview1->expandAll();
}
