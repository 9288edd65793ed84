// The delivered layouts under window managers with frames of every common size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLayout>
#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <memory>
#include <string>
#include <vector>

#include "editor/draw_grid.h"
#include "editor/functions_form.h"
#include "platform/text_file.h"
#include "platform/window_frame.h"
#include "shell/config_file.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"

namespace {

// How small the window lets itself be made, its layout included.
QSize Smallest(QWidget& window) {
    if (window.layout()) window.layout()->activate();
    return window.minimumSize();
}

TEST(WindowLayout, TheShownWindowsOfEachConfigurationTileItsScreenWhateverTheFrames) {
    TMainForm main;
    TPreviewForm preview;
    TFunctionsForm editor;
    TLegendeForm legend;
    const QDir folder(CW_CONFIGURATIONS);
    const QStringList names = folder.entryList({"config*.cwf"}, QDir::Files);
    ASSERT_EQ(names.size(), 12);
    // None, the test desktop's, a thin and a thick title bar.
    const QMargins frames[] = {{}, {2, 2, 2, 2}, {1, 24, 1, 1}, {4, 30, 4, 4}};
    for (const QString& name : names) {
        const auto size = QRegularExpression("config(\\d+)x(\\d+)").match(name);
        const QRect screen(0, 0, size.captured(1).toInt(), size.captured(2).toInt());
        platform::StringList lines;
        platform::LoadFromFile(lines, folder.filePath(name).toStdString());
        const TConfiguration c = ParseConfiguration(lines);
        const struct {
            const char* window;
            const TWindowLayout& layout;
            QSize smallest;
        } shown[] = {{"main", c.main, Smallest(main)},
                     {"preview", c.preview, Smallest(preview)},
                     {"editor", c.editor, Smallest(editor)},
                     {"legend", c.legend, Smallest(legend)}};
        for (const QMargins& margins : frames) {
            std::vector<QRect> placed;
            for (const auto& w : shown) {
                const std::string where =
                    name.toStdString() + " " + w.window + " frame top " + std::to_string(margins.top());
                EXPECT_TRUE(w.layout.visible) << where;
                const TWindowBounds& b = w.layout.bounds;
                const QRect inner = platform::InnerGeometry({b.left, b.top, b.width, b.height}, margins);
                // A window kept from being smaller than it allows would push its frame out.
                EXPECT_GE(inner.width(), w.smallest.width()) << where;
                EXPECT_GE(inner.height(), w.smallest.height()) << where;
                const QRect frame = inner.marginsAdded(margins);
                EXPECT_TRUE(screen.contains(frame)) << where;
                for (const QRect& other : placed) EXPECT_FALSE(frame.intersects(other)) << where;
                placed.push_back(frame);
            }
        }
    }
}

// However narrow the preview a configuration gives, its number boxes show their numbers.
TEST(WindowLayout, ThePreviewsNumberBoxesShowTheirNumbers) {
    TPreviewForm preview;
    const QDir folder(CW_CONFIGURATIONS);
    for (const QString& name : folder.entryList({"con*.cwf"}, QDir::Files)) {
        platform::StringList lines;
        platform::LoadFromFile(lines, folder.filePath(name).toStdString());
        const TWindowBounds& b = ParseConfiguration(lines).preview.bounds;
        preview.resize(platform::InnerGeometry({b.left, b.top, b.width, b.height}, {2, 24, 2, 2}).size());
        preview.show();
        QApplication::processEvents();
        for (const QSpinBox* box : {preview.UpDown1, preview.UpDowna, preview.UpDownb})
            EXPECT_GE(box->width(), box->minimumSizeHint().width())
                << name.toStdString() << " " << box->toolTip().toStdString();
        preview.hide();
    }
}

// The grid settings open beside the plot where the screen has room for them, else at the
// screen's right edge, and the dependency tree does not cover them where the screen has room
// for both side by side.
TEST(WindowLayout, TheGridSettingsOpenBesideThePlotAndClearOfTheTree) {
    const QDir folder(CW_CONFIGURATIONS);
    for (const QString& name : folder.entryList({"con*.cwf"}, QDir::Files)) {
        platform::StringList lines;
        platform::LoadFromFile(lines, folder.filePath(name).toStdString());
        const TConfiguration c = ParseConfiguration(lines);
        const auto frame = [](const TWindowLayout& w) {
            return QRect(w.bounds.left, w.bounds.top, w.bounds.width, w.bounds.height);
        };
        // Each is laid out for the screen its name gives; the default for the smallest, 640 x 480.
        const auto size = QRegularExpression("config(\\d+)x(\\d+)").match(name);
        const QRect screen = size.hasMatch() ? QRect(0, 0, size.captured(1).toInt(), size.captured(2).toInt())
                                             : QRect(0, 0, 640, 480);
        const QRect settings = frame(c.settings);
        const QRect main = frame(c.main);
        const std::string where = name.toStdString();
        EXPECT_TRUE(screen.contains(settings)) << where;
        EXPECT_TRUE(screen.contains(frame(c.tree))) << where;
        if (screen.width() >= settings.width() + frame(c.tree).width()) {
            EXPECT_FALSE(settings.intersects(frame(c.tree))) << where;
        }
        if (screen.right() - main.right() >= settings.width()) {
            EXPECT_FALSE(settings.intersects(main)) << where;
        } else {
            EXPECT_EQ(settings.right(), screen.right()) << where;
        }
    }
}

// All seven columns of the item grid and a definition of ordinary length fit, in the editor
// as created and as each configuration places it.
TEST(WindowLayout, TheFunctionEditorShowsItsColumnsAndOrdinaryDefinitions) {
    TFunctionsForm editor;
    const QString definition = "F1(X)=SIN(X)*X+1";
    auto expectRoom = [&](const std::string& where) {
        editor.show();
        QApplication::processEvents();
        EXPECT_GE(editor.DrawGrid1->viewport()->width(), editor.DrawGrid1->ColumnsWidth()) << where;
        EXPECT_GE(editor.Auswahlliste->viewport()->width(),
                  editor.Auswahlliste->fontMetrics().horizontalAdvance(definition) + 2)
            << where;
    };
    expectRoom("as created");
    const QDir folder(CW_CONFIGURATIONS);
    for (const QString& name : folder.entryList({"config*.cwf"}, QDir::Files)) {
        platform::StringList lines;
        platform::LoadFromFile(lines, folder.filePath(name).toStdString());
        const TWindowBounds b = ParseConfiguration(lines).editor.bounds;
        platform::SetBounds(editor, {b.left, b.top, b.width, b.height});
        expectRoom(name.toStdString());
    }
}

}  // namespace
