/*
 * Drives the registered settings form's range edits through get_options and setphiminphimax,
 * checking the main view's phimin, phimax and x and y ranges. Type fills the six edits.
 * get_options parses them into the view and reports whether every edit held a number.
 * setphiminphimax writes the view's values back as text that get_options reads again.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <string>

#include "model/globals.h"
#include "view_fixture.h"
#include "views/view_state.h"

namespace {

using ViewSettingsTest = ViewFixture;

// Edit3 and Edit4 hold the x range, Edit1 and Edit2 the y range.
void Type(TSettingsForm& form, const char* phimin, const char* phimax, const char* x1, const char* x2,
          const char* y1, const char* y2) {
    form.editphimin->setText(phimin);
    form.editphimax->setText(phimax);
    form.Edit3->setText(x1);
    form.Edit4->setText(x2);
    form.Edit1->setText(y1);
    form.Edit2->setText(y2);
}

TEST_F(ViewSettingsTest, EditsStartWithTheDefaultRanges) {
    EXPECT_EQ(settings->GetGridId(), gtlinlin);
    ASSERT_TRUE(settings->get_options());
    EXPECT_EQ(main.phimin, 1);
    EXPECT_EQ(main.phimax, 10);
    EXPECT_EQ(main.xmin, -1.5L);
    EXPECT_EQ(main.xmax, 1.5L);
    EXPECT_EQ(main.ymin, -1.5L);
    EXPECT_EQ(main.ymax, 1.5L);
}

TEST_F(ViewSettingsTest, GetOptionsOrdersRangesAndWidensOnlyAnEmptyVariableRange) {
    struct Case {
        const char* texts[6];  // phimin, phimax, x-min, x-max, y-min, y-max
        Extended phimin, phimax, xmin, xmax, ymin, ymax;
    } cases[] = {
        {{"10", "1", "-2", "2", "-3", "3"}, 1, 10, -2, 2, -3, 3},
        {{"5", "5", "3", "3", "4", "4"}, 5 - 1e-18L, 5 + 1e-18L, 3, 3, 4, 4},
        {{"0", "2", "7", "-7", "1E3", "-0.5"}, 0, 2, -7, 7, -0.5L, 1000},
        {{"1,5", "2.5", "-1", "1", "-1", "1"}, 1.5L, 2.5L, -1, 1, -1, 1},
    };
    // Swapped bounds are put in order, and a comma serves as the decimal point. Only equal phi
    // bounds widen, by 1e-18 each way; equal x or y bounds stay. ErrorNumber and gridStatus are
    // set first so that their clearing by a successful read shows.
    for (const auto& c : cases) {
        Type(*settings, c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4], c.texts[5]);
        ErrorNumber = 12;
        CurrentViewState().gridStatus = 1;
        ASSERT_TRUE(settings->get_options()) << c.texts[0];
        EXPECT_EQ(ErrorNumber, 0);
        EXPECT_EQ(CurrentViewState().gridStatus, 0);
        EXPECT_EQ(main.phimin, c.phimin) << c.texts[0];
        EXPECT_EQ(main.phimax, c.phimax) << c.texts[0];
        EXPECT_EQ(main.xmin, c.xmin) << c.texts[0];
        EXPECT_EQ(main.xmax, c.xmax) << c.texts[0];
        EXPECT_EQ(main.ymin, c.ymin) << c.texts[0];
        EXPECT_EQ(main.ymax, c.ymax) << c.texts[0];
    }
}

TEST_F(ViewSettingsTest, GetOptionsStopsAtTheFirstEditWithoutANumber) {
    struct Case {
        int bad;  // position in reading order: phimin, phimax, x-min, x-max, y-min, y-max
    } cases[] = {{0}, {1}, {2}, {3}, {4}, {5}};
    for (const auto& c : cases) {
        const char* texts[6] = {"2", "3", "4", "5", "6", "7"};
        texts[c.bad] = "abc";
        Type(*settings, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]);
        // -99 marks fields the read did not reach; texts[k] holds k + 2, so every field before the
        // bad one must have been written.
        main.phimin = main.phimax = main.xmin = main.xmax = main.ymin = main.ymax = -99;
        EXPECT_FALSE(settings->get_options()) << c.bad;
        Extended* fields[6] = {&main.phimin, &main.phimax, &main.xmin, &main.xmax, &main.ymin, &main.ymax};
        for (int k = 0; k < 6; ++k) {
            // The field that holds no number keeps its value too: a NaN would be saved.
            if (k < c.bad)
                EXPECT_EQ(*fields[k], k + 2) << c.bad << " field " << k;
            else
                EXPECT_EQ(*fields[k], -99) << c.bad << " field " << k;
        }
    }
}

TEST_F(ViewSettingsTest, SetphiminphimaxWritesWhatGetOptionsReadsBack) {
    SetRanges(main, -0.25L, 1e20L, 1.0L / 3, 7);
    main.phimin = -3.5L;
    main.phimax = 123456.789L;
    // Values are written with up to 15 significant digits and an E exponent, so 1/3 reads back
    // only to within 1e-15 while the other values come back exactly.
    settings->setphiminphimax();
    EXPECT_EQ(settings->Edit3->text().toStdString(), "-0.25");
    EXPECT_EQ(settings->Edit4->text().toStdString(), "1E20");
    EXPECT_EQ(settings->Edit1->text().toStdString(), "0.333333333333333");
    EXPECT_EQ(settings->editphimax->text().toStdString(), "123456.789");
    SetRanges(main, 0, 0, 0, 0);
    ASSERT_TRUE(settings->get_options());
    EXPECT_EQ(main.phimin, -3.5L);
    EXPECT_EQ(main.phimax, 123456.789L);
    EXPECT_EQ(main.xmin, -0.25L);
    EXPECT_EQ(main.xmax, 1e20L);
    EXPECT_NEAR(main.ymin, 1.0L / 3, 1e-15L);
    EXPECT_EQ(main.ymax, 7);
}

}  // namespace
