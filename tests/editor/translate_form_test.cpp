#include "editor/translate_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "platform/component_tag.h"

namespace {

using platform::SetTag;

TEST(TranslateForm, SetsCaptionsHintsAndTextsWithoutLanguageOffset) {
    QWidget form;
    SetTag(form, 50536);
    auto* label = new QLabel("x", &form);
    SetTag(*label, 50547);  // caption 547, hint 548
    auto* edit = new QLineEdit("x", &form);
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

}  // namespace
