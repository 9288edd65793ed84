/*
 * Checks QtFileFilter, which turns "description|patterns" pairs into Qt's "description (patterns)"
 * entries joined by ";;". ";" between patterns becomes a space and "*.*" becomes "*".
 */
#include "platform/file_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(QtFileFilter, EachDescriptionTakesItsPatternsInParentheses) {
    struct Case {
        const char* desktop;
        const char* qt;
    };
    // A leading space and a "*.*" inside a description are kept, and a description without
    // patterns yields an empty filter.
    const Case cases[] = {
        {"CurveWorkshop Configurationfile|*.cwf|All|*.*", "CurveWorkshop Configurationfile (*.cwf);;All (*)"},
        {" Functionfiles|*.fx|Configurationfiles|*.cwf|All Files|*.*",
         " Functionfiles (*.fx);;Configurationfiles (*.cwf);;All Files (*)"},
        {"FileInfoFile|*.fif", "FileInfoFile (*.fif)"},
        {"Documents|*.fx;*.cwf", "Documents (*.fx *.cwf)"},
        {"All *.*|*.*", "All *.* (*)"},
        {"", ""},
        {"Description without patterns", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::QtFileFilter(c.desktop), c.qt) << c.desktop;
}

}  // namespace
