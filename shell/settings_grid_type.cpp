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

constexpr bool IsDecibelX(TGridtype grid) { return grid == gtdblin || grid == gtdblog || grid == gtdbdb; }
constexpr bool IsDecibelY(TGridtype grid) { return grid == gtlindb || grid == gtlogdb || grid == gtdbdb; }

// 0 linear, 1 logarithmic, 2 dB; the types run in threes from gtlinlin, gtloglin and gtdblin.
int VerticalKind(TGridtype grid) {
    const int first = grid >= gtdblin ? gtdblin : grid >= gtloglin ? gtloglin : gtlinlin;
    return grid - first;
}

}  // namespace

TGridtype GridTypeOf(bool polar, int horizontal, int vertical) {
    if (polar) return gtpolar;
    static constexpr TGridtype kTypes[3][3] = {
        {gtlinlin, gtlinlog, gtlindb}, {gtloglin, gtloglog, gtlogdb}, {gtdblin, gtdblog, gtdbdb}};
    const bool known = horizontal >= 0 && horizontal < 3 && vertical >= 0 && vertical < 3;
    return known ? kTypes[horizontal][vertical] : gtlinlin;
}

void TSettingsForm::RadioGroup3Click() {
    SetGridId(GridTypeOf(RadioGroup3->ItemIndex() == 1, RadioGroup4->ItemIndex(), RadioGroup5->ItemIndex()));
    // The kind pictures of the items differ between cartesian and polar grids.
    RefreshItemGrid();
}

void TSettingsForm::SetGridId(TGridtype value) {
    CurrentViewState().gridId = value;
    const bool polar = value == gtpolar;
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
    XUnitText = IsDecibelX(value) ? "dB" : "";
    YUnitText = IsDecibelY(value) ? "dB" : "";
    RecalcBothWindows();
}

void TSettingsForm::ShowGridType(TGridtype grid) {
    if (grid <= gtlinpro)
        RadioGroup4->SetItemIndex(0);
    else if (grid <= gtlogdb)
        RadioGroup4->SetItemIndex(1);
    else if (grid <= gtdbdb)
        RadioGroup4->SetItemIndex(2);
    if (grid == gtpolar) RadioGroup3->SetItemIndex(1);
    if (grid != gtlinpro && grid != gtpolar) RadioGroup5->SetItemIndex(VerticalKind(grid));
}

void TSettingsForm::FormActivate() {
    ShowGridType(CurrentGridId());
    if (!MainView) return;
    const TPlotView& main = *MainView;
    editphimin->setText(EditText(main.phimin));
    editphimax->setText(EditText(main.phimax));
    Edit3->setText(EditText(main.xmin));
    Edit4->setText(EditText(main.xmax));
    Edit1->setText(EditText(main.ymin));
    Edit2->setText(EditText(main.ymax));
}
