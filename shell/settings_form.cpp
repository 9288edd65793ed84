#include "shell/settings_form.h"

#include <QLineEdit>
#include <cmath>

#include "model/globals.h"
#include "model/value_conversions.h"
#include "platform/number_text.h"
#include "views/plot_view.h"

TSettingsForm* SettingsForm = nullptr;

namespace {

QLineEdit* RangeEdit(QWidget* parent, const char* text) {
    auto* edit = new QLineEdit(parent);
    edit->setText(QString::fromLatin1(text));
    return edit;
}

QString EditText(Extended value) { return QString::fromStdString(platform::FormatGeneral(value)); }

}  // namespace

TSettingsForm::TSettingsForm(QWidget* parent)
    : QDialog(parent),
      Edit1(RangeEdit(this, "-1.5")),
      Edit2(RangeEdit(this, "1.5")),
      Edit3(RangeEdit(this, "-1.5")),
      Edit4(RangeEdit(this, "1.5")),
      editphimin(RangeEdit(this, "1")),
      editphimax(RangeEdit(this, "10")) {}

bool TSettingsForm::get_options() {
    ErrorNumber = 0;
    TPlotView& main = *MainView;
    // Each value lands in the window before it is tested, so a bad edit leaves NaN behind
    // and the fields after it untouched.
    auto read = [](const QLineEdit* edit, Extended& field) {
        field = strtoextended(edit->text().toStdString());
        return !std::isnan(field);
    };
    if (!read(editphimin, main.phimin) || !read(editphimax, main.phimax)) return false;
    if (main.phimax < main.phimin) SwapExtended(main.phimin, main.phimax);
    if (std::fabs(main.phimax - main.phimin) < 1e-18L) {
        main.phimin -= 1e-18L;
        main.phimax += 1e-18L;
    }
    if (!read(Edit3, main.xmin) || !read(Edit4, main.xmax)) return false;
    if (main.xmin >= main.xmax) SwapExtended(main.xmin, main.xmax);
    if (!read(Edit1, main.ymin) || !read(Edit2, main.ymax)) return false;
    if (main.ymin >= main.ymax) SwapExtended(main.ymin, main.ymax);
    return true;
}

void TSettingsForm::setphiminphimax() {
    const TPlotView& main = *MainView;
    editphimin->setText(EditText(main.phimin));
    editphimax->setText(EditText(main.phimax));
    Edit1->setText(EditText(main.ymin));
    Edit2->setText(EditText(main.ymax));
    Edit3->setText(EditText(main.xmin));
    Edit4->setText(EditText(main.xmax));
}

TGridtype CurrentGridId() { return SettingsForm ? SettingsForm->GetGridId() : gtlinlin; }
