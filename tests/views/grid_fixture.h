/*
 * Sets up one TGridView for the grid tests and publishes it, with a settings form, through the
 * MainView and SettingsForm globals. SetUp sets them and TearDown nulls them again, because both
 * objects die with the fixture. Before each build, Use writes the grid type into the shared view
 * state and the ranges into the view. Texts and Summaries turn the built Gitterliste into strings
 * to compare. At reads a painted pixel back as a platform colour.
 */
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "shell/settings_form.h"
#include "views/grid_view.h"
#include "views/view_state.h"

// A grid view of 400 x 300 pixels at (50, 20) on a white image with room for the labels,
// every colour and width of the grid told apart, the grid shown. Nothing is shown on screen.
class GridFixture : public ::testing::Test {
protected:
    // The plot starts at (50,20) and is 400 x 300 pixels, which puts its right edge ixr at 450 and
    // its bottom edge iyr at 320.
    void SetUp() override {
        settings = std::make_unique<TSettingsForm>();
        SettingsForm = settings.get();
        MainView = &view;
        // gridStatus lives in the shared view state, not in the view, so an earlier test could
        // leave it set.
        CurrentViewState().gridStatus = 0;
        view.ixoff = 50;
        view.iyoff = 20;
        view.ixpxl = 400;
        view.iypxl = 300;
        view.ixr = 450;
        view.iyr = 320;
        view.GridColor1 = platform::clRed;
        view.GridColor2 = platform::clBlue;
        view.GridColor3 = platform::clLime;
        view.weiss0 = platform::clMaroon;
        view.weiss1 = platform::clNavy;
        view.weiss2 = platform::clTeal;
        view.weiss3 = platform::clOlive;
        view.lb_xaxis = 2;
        view.lb_yaxis = 3;
        view.lb_MainGrid = 1;
        view.lb_HelpGrid = 1;
        view.Grid_Visible = true;
        image.fill(Qt::white);
    }
    void TearDown() override {
        MainView = nullptr;
        SettingsForm = nullptr;
        CurrentViewState().gridStatus = 0;
    }
    // The grid type goes into CurrentViewState(), and only the ranges go into the view.
    void Use(TGridtype grid, Extended x1, Extended x2, Extended y1, Extended y2) {
        CurrentViewState().gridId = grid;
        view.xmin = x1;
        view.xmax = x2;
        view.ymin = y1;
        view.ymax = y2;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const TLineitem& item : view.Gitterliste) texts.push_back(item.LinieTextExt.Text);
        return texts;
    }
    // One item as "x1,y1 x2,y2 colour width style 'label'", with "hidden" for a label not shown
    // and "arc" in front of a circle.
    static std::string Summary(const TLineitem& item) {
        // Maps each colour that SetUp gives the view to a short name; any other colour is printed
        // as its number.
        static const std::pair<platform::TColor, const char*> names[] = {
            {platform::clRed, "axis"},  {platform::clBlue, "main"}, {platform::clLime, "help"},
            {platform::clMaroon, "w0"}, {platform::clNavy, "w1"},   {platform::clTeal, "w2"},
            {platform::clOlive, "w3"}};
        std::string colour = std::to_string(item.color);
        for (const auto& [c, name] : names)
            if (c == item.color) colour = name;
        // Muster is used directly as an index here, so the order of this table decides the style
        // word in each summary.
        static const char* styles[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "clear", "frame"};
        std::string text = (item.Typ == tg_Arc ? "arc " : "") + std::to_string(item.ix1) + "," +
                           std::to_string(item.iy1) + " " + std::to_string(item.ix2) + "," +
                           std::to_string(item.iy2) + " " + colour + " " + std::to_string(item.breite) + " " +
                           styles[item.Muster];
        if (!item.LinieTextExt.Text.empty()) text += " '" + item.LinieTextExt.Text + "'";
        // "hidden" is added whenever TT is false, even for an item with no text.
        if (!item.LinieTextExt.TT) text += " hidden";
        return text;
    }
    std::vector<std::string> Summaries() const {
        std::vector<std::string> lines;
        for (const TLineitem& item : view.Gitterliste) lines.push_back(Summary(item));
        return lines;
    }
    // Reads the pixel as a QRgb and converts it, so tests compare it with platform colours such as
    // clRed.
    platform::TColor At(int x, int y) const {
        return platform::FromQColor(QColor::fromRgb(image.pixel(x, y)));
    }

    std::unique_ptr<TSettingsForm> settings;
    TGridView view;
    // Reaches 110 pixels right of and 40 pixels below the plot's far edges, which leaves room for
    // labels outside the grid.
    QImage image{560, 360, QImage::Format_RGB32};
};
