/*
 * Checks that TranslateForm sets texts on a form and its children from each widget's numeric tag.
 * The form gets its title, a label its text and tooltip, a line edit its text, and a tool button
 * its hint. An editable combo gets its text and hint, images their hints, and tree views their
 * column headers. A negative tag leaves the widget alone, and LoadUiString returns an empty string
 * for an unknown number.
 */
#include "editor/translate_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include "platform/component_tag.h"
#include "views/plot_image.h"

namespace {

using platform::SetTag;

TEST(TranslateForm, SetsCaptionsHintsAndTextsWithoutLanguageOffset) {
    QWidget form;
    SetTag(form, 50536);
    auto* label = new QLabel("x", &form);
    SetTag(*label, 50547);  // caption 547, hint 548
    auto* edit = new QLineEdit("x", &form);
    // Tags 40547 and 50547 must give the same text, as the test name requires.
    SetTag(*edit, 40547);
    auto* speed = new QToolButton(&form);
    SetTag(*speed, 50586);
    auto* combo = new QComboBox(&form);
    combo->setEditable(true);
    SetTag(*combo, 50582);
    auto* negative = new QLabel("kept", &form);
    SetTag(*negative, -1);

    TranslateForm(form);
    EXPECT_EQ(form.windowTitle(), "Settings");
    EXPECT_EQ(label->text(), "horizontal");
    EXPECT_EQ(label->toolTip(), "&linear");
    EXPECT_EQ(edit->text(), "horizontal");
    EXPECT_EQ(speed->toolTip(), "Print");
    EXPECT_EQ(combo->currentText(), "Low");
    EXPECT_EQ(combo->toolTip(), "Medium");
    EXPECT_EQ(negative->text(), "kept");
    EXPECT_EQ(LoadUiString(12345), "");
}

TEST(TranslateForm, ImagesGetTheirHintAndListViewsTheirColumnCaptions) {
    QWidget form;
    auto* picture = new QLabel(&form);
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    picture->setPixmap(icon);
    SetTag(*picture, 50586);
    auto* image = new TImage(&form);
    SetTag(*image, 50586);
    auto* listView = new QTreeWidget(&form);
    listView->setHeaderLabels({"a", "b"});
    // The view's own tag is 1; its headers take the tags set per column.
    SetTag(*listView, 1);
    platform::SetColumnTag(*listView, 0, 50547);
    platform::SetColumnTag(*listView, 1, 50586);

    TranslateForm(form);
    EXPECT_EQ(picture->toolTip(), "Print");
    // A picture label keeps its pixmap and gets no text; only its tooltip changes.
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(picture->text(), "");
    EXPECT_EQ(image->toolTip(), "Print");
    EXPECT_EQ(listView->headerItem()->text(0), "horizontal");
    EXPECT_EQ(listView->headerItem()->text(1), "Print");
}

}  // namespace
