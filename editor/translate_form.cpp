/*
 * Walks a window and every component below it, replacing captions, hints, titles and file filters
 * with string-table entries chosen by each object's Tag. TranslateForm sets the window title from
 * the window's own Tag, then TranslateHeldComponents goes depth first through all QObject children
 * and hands each one with a positive Tag to TranslateComponent. That function applies only the
 * first kind that matches, and mostly reads the text from entry Tag and the hint from entry Tag +
 * 1.
 */
#include "editor/translate_form.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "model/string_table.h"
#include "platform/component_tag.h"
#include "platform/file_filter.h"
#include "platform/panel.h"
#include "views/plot_image.h"

namespace {

QString S(int id) { return QString::fromStdString(LoadUiString(id)); }

// An image is a TImage or a label that shows a picture.
bool IsImage(const QObject& component) {
    if (qobject_cast<const TImage*>(&component)) return true;
    const auto* label = qobject_cast<const QLabel*>(&component);
    return label && !label->pixmap().isNull();
}

// The first matching kind wins.
void TranslateComponent(QObject& component, int tag) {
    // Checked before QLabel: a label showing a picture gets only a hint, because QLabel::setText
    // would clear its pixmap.
    if (IsImage(component)) {
        static_cast<QWidget&>(component).setToolTip(S(tag));
    } else if (auto* label = qobject_cast<QLabel*>(&component)) {
        label->setText(S(tag));
        label->setToolTip(S(tag + 1));
    } else if (auto* item = qobject_cast<QAction*>(&component)) {
        item->setText(S(tag));
        item->setToolTip(S(tag + 1));
    } else if (auto* menu = qobject_cast<QMenu*>(&component)) {
        menu->setTitle(S(tag));
        menu->setToolTip(S(tag + 1));
    } else if (auto* button = qobject_cast<QPushButton*>(&component)) {
        button->setText(S(tag));
        button->setToolTip(S(tag + 1));
    } else if (auto* checkBox = qobject_cast<QCheckBox*>(&component)) {
        checkBox->setText(S(tag));
        checkBox->setToolTip(S(tag + 1));
    } else if (auto* toolButton = qobject_cast<QToolButton*>(&component)) {
        // On a tool bar it is a tool button, anywhere else a speed button.
        const bool onToolBar = qobject_cast<QToolBar*>(toolButton->parentWidget()) != nullptr;
        // A tool-bar button reads its hint one entry further on; with Tag 500 it shows entry 501,
        // and anywhere else entry 500.
        toolButton->setToolTip(S(onToolBar ? tag + 1 : tag));
    } else if (auto* edit = qobject_cast<QLineEdit*>(&component)) {
        edit->setText(S(tag));
    } else if (auto* panel = qobject_cast<platform::Panel*>(&component)) {
        panel->SetCaption(LoadUiString(tag));
    } else if (auto* groupBox = qobject_cast<QGroupBox*>(&component)) {
        groupBox->setTitle(S(tag));
    } else if (auto* comboBox = qobject_cast<QComboBox*>(&component)) {
        // On a combo box that cannot be edited, Qt selects the item with this text only if one
        // exists.
        comboBox->setCurrentText(S(tag));
        comboBox->setToolTip(S(tag + 1));
    } else if (auto* dialog = qobject_cast<QFileDialog*>(&component)) {
        dialog->setWindowTitle(S(tag));
        // The filter comes from entry Tag + 1 and passes through QtFileFilter before Qt sees it.
        dialog->setNameFilter(QString::fromStdString(platform::QtFileFilter(LoadUiString(tag + 1))));
    } else if (auto* listView = qobject_cast<QTreeWidget*>(&component)) {
        // The list view's own Tag is not read here; each header column takes the tag that
        // ColumnTag gives it.
        for (int column = 0; column < listView->columnCount(); ++column)
            listView->headerItem()->setText(column, S(platform::ColumnTag(*listView, column)));
    }
}

void TranslateHeldComponents(QObject& owner) {
    for (QObject* child : owner.children()) {
        // A child without a positive Tag is left as it is, but its own children are still visited.
        if (const int tag = platform::Tag(*child); tag > 0) TranslateComponent(*child, tag);
        TranslateHeldComponents(*child);
    }
}

}  // namespace

std::string LoadUiString(int id) { return LoadStringResource(id); }

void TranslateForm(QWidget& form) {
    // The title is set only for a positive Tag; the children are translated either way.
    if (const int tag = platform::Tag(form); tag > 0) form.setWindowTitle(S(tag));
    TranslateHeldComponents(form);
}
