#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/plot_view.h"

// A main view of 400 x 300 pixels at (50, 20), with the grid-settings and overview windows
// the views read their grid type and view mode from. Nothing is shown.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::make_unique<TSettingsForm>();
        preview = std::make_unique<TPreviewForm>();
        SettingsForm = settings.get();
        PreviewForm = preview.get();
        MainView = &main;
        main.ixoff = 50;
        main.iyoff = 20;
        main.ixpxl = 400;
        main.iypxl = 300;
    }
    void TearDown() override {
        MainView = nullptr;
        SettingsForm = nullptr;
        PreviewForm = nullptr;
    }
    void SetRanges(TPlotView& view, Extended x1, Extended x2, Extended y1, Extended y2) {
        view.xmin = x1;
        view.xmax = x2;
        view.ymin = y1;
        view.ymax = y2;
    }

    std::unique_ptr<TSettingsForm> settings;
    std::unique_ptr<TPreviewForm> preview;
    TPlotView main;
};
