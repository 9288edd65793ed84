#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/definition_parser.h"
#include "engine/parser_declarations.h"
#include "model/document.h"
#include "model/globals.h"
#include "platform/colors.h"
#include "shell/main_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/pan_zoom.h"
#include "views/plot_image.h"
#include "views/plot_window.h"

// A main plot window with a plot rectangle of 200 x 200 pixels at (10, 10) in a white image
// of 230 x 230, and the grid-settings and overview windows the views read their settings
// from. Nothing is shown, and the window is not ready, so nothing recalculates.
class PlotWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsForm = settings.get();
        PreviewForm = preview.get();
        MainView = form.get();
        MainForm = form.get();
        form->ixoff = form->iyoff = 10;
        form->ixpxl = form->iypxl = 200;
        form->ixr = form->iyr = 210;
        form->backgroundcolor = platform::clWhite;
        form->Image1->SetPictureSize(230, 230);
        form->Image1->resize(230, 230);
        form->WipeImages();
    }
    void TearDown() override {
        ItemList.Clear();
        MainView = nullptr;
        MainForm = nullptr;
        SettingsForm = nullptr;
        PreviewForm = nullptr;
        ZoomMode = false;
        ErrorNumber = 0;
    }

    void SetGrid(TGridtype grid) { CurrentViewState().gridId = grid; }
    void SetRanges(Extended x1, Extended x2, Extended y1, Extended y2) {
        form->xmin = x1;
        form->xmax = x2;
        form->ymin = y1;
        form->ymax = y2;
    }
    platform::TColor At(int x, int y) const {
        return platform::FromQColor(QColor::fromRgb(form->Image1->Picture().pixel(x, y)));
    }
    // Whether any pixel of the rectangle (right and bottom included) has the colour.
    bool AnyIn(QRect area, platform::TColor color) const {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (At(x, y) == color) return true;
        return false;
    }

    // A shown, valid explicit item of one function "F" of X, drawn red and one pixel wide,
    // with its own parser; it becomes CurrentItem.
    void AddFunctionItem(const std::string& definition, int samples) {
        auto f = std::make_shared<TFunktion>();
        f->SetFunktionsname("F");
        f->SetVariable("X");
        f->SetFunktion_Valid(true);
        auto parser = MakeOwnedParser<TFFormulaKit>();
        parser->SetDeclarations(&declarations);
        parser->SetParameters(&noParameters);
        parser->SetTerm(definition);
        ASSERT_EQ(parser->ErrorCode(), 0);
        f->Parser_Index = ParserList.Add(std::move(parser));
        FunctionList.Add(f);
        auto item = std::make_unique<TFktItem>();
        item->SetFkttyp(fty);
        item->Funktion1 = f;
        item->Darstellung = item->Item_Valid = true;
        item->Color = platform::clRed;
        item->Breite = 1;
        item->FeldlistenListeanpassen(item->FeldListenListem, 1);
        item->FeldlistenListeanpassen(item->FeldListenListep, 1);
        item->SetN(samples);
        CurrentItem = item.get();
        ItemList.Add(std::move(item));
    }

    TParserDeclarations declarations;
    platform::StringList noParameters;
    std::unique_ptr<TSettingsForm> settings = std::make_unique<TSettingsForm>();
    std::unique_ptr<TPreviewForm> preview = std::make_unique<TPreviewForm>();
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
};
