/*
 * Checks the round trip between the program's TFont and Qt's font dialog. FontDialogStart builds
 * the QFont the dialog opens on. FontFromDialog turns the dialog's font back into a TFont, and it
 * also takes the configured TFont so that fields the dialog does not show, such as Color, carry
 * over.
 */
#include "platform/font_dialog.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <algorithm>

namespace {

using platform::TFont;

// Arial is drawn by a family of another name here: the dialog must open on that one.
TEST(FontDialog, OpensOnTheFamilyThatDrawsTheConfiguredFont) {
    const TFont arial{.Name = "Arial", .Size = 10, .Bold = true};
    // QFontInfo gives the family the system actually matched for the request, which can differ
    // from the name asked for.
    const QString drawing = QFontInfo(QFont("Arial")).family();
    ASSERT_TRUE(QFontDatabase::families().contains(drawing));
    QFontDialog dialog(platform::FontDialogStart(arial));
    EXPECT_EQ(dialog.currentFont().family(), drawing);
    EXPECT_EQ(dialog.currentFont().pointSize(), 10);
    EXPECT_TRUE(dialog.currentFont().bold());
}

TEST(FontDialog, KeepsTheConfiguredNameUnlessAnotherFamilyIsChosen) {
    const TFont arial{.Name = "Arial", .Size = 10, .Color = 0x0000FF};
    QFont same = platform::FontDialogStart(arial);
    same.setPointSize(12);
    same.setItalic(true);
    const TFont kept = platform::FontFromDialog(same, arial);
    EXPECT_EQ(kept.Name, "Arial");
    EXPECT_EQ(kept.Size, 12);
    EXPECT_TRUE(kept.Italic);
    EXPECT_EQ(kept.Color, 0x0000FF);

    const QStringList families = QFontDatabase::families();
    const auto other = *std::find_if(families.begin(), families.end(),
                                     [&](const QString& family) { return family != same.family(); });
    // Only the family differs from the starting font, so the configured name must give way to the
    // chosen one.
    QFont chosen = same;
    chosen.setFamily(other);
    EXPECT_EQ(platform::FontFromDialog(chosen, arial).Name, other.toStdString());
}

}  // namespace
