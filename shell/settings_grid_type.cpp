// The grid type: chosen by the dialog's radio groups or set in code, and mirrored by them.
#include <QLineEdit>
#include <QSpinBox>

#include "model/globals.h"
#include "model/window_requests.h"
#include "platform/number_text.h"
#include "platform/radio_group.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/plot_view.h"

namespace {

QString EditText(Extended value) { return QString::fromStdString(platform::FormatGeneral(value)); }

}  // namespace

// The axis groups choose by the scales' numbers: linear, logarithmic, dB. No choice names an
// axis without a scale, so gtlinpro is never chosen here.
TGridtype GridTypeOf(bool polar, int horizontal, int vertical) {
    if (polar) return gtpolar;
    for (int grid = gtlinlin; grid <= gtpolar; ++grid) {
        const TGridTypeRow& type = GridTypeRow(static_cast<TGridtype>(grid));
        if (type.polar || type.y == TAxisScale::none) continue;
        if (static_cast<int>(type.x) == horizontal && static_cast<int>(type.y) == vertical)
            return static_cast<TGridtype>(grid);
    }
    return gtlinlin;
}

void TSettingsForm::RadioGroup3Click() {
    SetGridId(GridTypeOf(RadioGroup3->ItemIndex() == 1, RadioGroup4->ItemIndex(), RadioGroup5->ItemIndex()));
    // The kind pictures of the items differ between cartesian and polar grids.
    RefreshItemGrid();
}

void TSettingsForm::SetGridId(TGridtype value) {
    CurrentViewState().gridId = value;
    const bool polar = GridTypeRow(value).polar;
    if (PreviewForm) {
        for (QSpinBox* upDown : {PreviewForm->UpDowna, PreviewForm->UpDownb, PreviewForm->UpDown1})
            upDown->setVisible(!polar);
    }
    // The groups only mirror the type here: choosing from code runs no click handler.
    if (polar) {
        RadioGroup4->hide();
        RadioGroup5->hide();
        RadioGroup4->SetItemIndex(0);
        if (MainView) {
            Edit3->setText(EditText(MainView->phimin));
            Edit4->setText(EditText(MainView->phimax));
        }
        RadioGroup3->SetItemIndex(1);
    } else {
        RadioGroup4->show();
        RadioGroup5->show();
        if (MainView) {
            const TPlotView& main = *MainView;
            Edit3->setText(EditText(main.xmin));
            Edit4->setText(EditText(main.xmax));
            Edit1->setText(EditText(main.ymin));
            Edit2->setText(EditText(main.ymax));
            editphimin->setText(EditText(main.phimin));
            editphimax->setText(EditText(main.phimax));
        }
        RadioGroup3->SetItemIndex(0);
    }
    // A window shown but not active shows the new type too, as after a dropped document.
    ShowGridType(value);
    PreviewFactorX = PreviewFactorY = polar ? 0 : 3;
    XUnitText = GridTypeRow(value).x == TAxisScale::decibel ? "dB" : "";
    YUnitText = GridTypeRow(value).y == TAxisScale::decibel ? "dB" : "";
    RecalcBothWindows();
}

void TSettingsForm::ShowGridType(TGridtype grid) {
    const TGridTypeRow& type = GridTypeRow(grid);
    if (type.polar) {
        RadioGroup3->SetItemIndex(1);
    } else {
        RadioGroup4->SetItemIndex(static_cast<int>(type.x));
        if (type.y != TAxisScale::none) RadioGroup5->SetItemIndex(static_cast<int>(type.y));
    }
}

void TSettingsForm::FormActivate() {
    ShowGridType(CurrentGridId());
    if (!MainView) return;
    const TPlotView& main = *MainView;
    const std::array<Extended, 6> ranges{main.phimin, main.phimax, main.xmin,
                                         main.xmax,   main.ymin,   main.ymax};
    if (shownRanges_ == ranges) return;
    shownRanges_ = ranges;
    editphimin->setText(EditText(main.phimin));
    editphimax->setText(EditText(main.phimax));
    Edit3->setText(EditText(main.xmin));
    Edit4->setText(EditText(main.xmax));
    Edit1->setText(EditText(main.ymin));
    Edit2->setText(EditText(main.ymax));
}
