/*
 * A dialog whose three radio groups hold the pen force, speed and acceleration that the plot text
 * header asks for. Each chosen index is mapped to its plotter number only when PenSettings is
 * read, so the groups themselves are the only store. The groups are built with blank items and
 * tagged captions that localization fills in. OK hides the dialog and brings back the plotter
 * window; Cancel only hides it, and the choices stay in the groups either way.
 */
#include "plotter/plotter_settings_form.h"

#include <QPushButton>
#include <string>
#include <vector>

#include "editor/localization.h"
#include "model/catalogue_numbers.h"
#include "model/globals.h"
#include "platform/component_tag.h"
#include "platform/radio_group.h"
#include "plotter/plotter_form.h"
#include "views/tool_window.h"

TPlotterSettingsForm* PlotterSettingsForm = nullptr;

namespace {

TPenSettings PenSettingsOf(int forceIndex, int speedIndex, int accelerationIndex) {
    // Force and acceleration are one more than their index, and speed rises in steps of 10 from
    // 10; the default index 2 gives force 3, speed 30, acceleration 3.
    return {forceIndex + 1, speedIndex * 10 + 10, accelerationIndex + 1};
}

// A group whose caption is catalogue entry tag and whose items are the count entries after it.
platform::RadioGroup* PenGroup(QWidget* parent, int tag, int count, int x, int height) {
    auto* group = new platform::RadioGroup(parent);
    platform::SetTag(*group, tag);
    group->setGeometry(x, 8, 130, height);
    // The blank items only set how many choices there are; their texts come from localization.
    group->SetItems(std::vector<std::string>(static_cast<std::size_t>(count)));
    group->SetItemIndex(TPlotterSettingsForm::kDefaultIndex);
    return group;
}

}  // namespace

TPlotterSettingsForm::TPlotterSettingsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      RadioGroup1(PenGroup(this, kTagPenForce, 8, 8, 250)),
      RadioGroup2(PenGroup(this, kTagPenSpeed, 6, 146, 194)),
      RadioGroup3(PenGroup(this, kTagPenAcceleration, 6, 284, 194)),
      Button1(new QPushButton("OK", this)),
      Button2(new QPushButton("Cancel", this)) {
    platform::SetTag(*this, kTagPlotterSettingsWindow);
    setFixedSize(422, 300);
    Button1->setGeometry(146, 226, 90, 25);
    Button1->setDefault(true);
    Button2->setGeometry(284, 226, 90, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Runs last, once every tagged widget exists.
    LocalizeComponent(*this, Language);
}

TPenSettings TPlotterSettingsForm::PenSettings() const {
    return PenSettingsOf(RadioGroup1->ItemIndex(), RadioGroup2->ItemIndex(), RadioGroup3->ItemIndex());
}

TPenSettings CurrentPenSettings() {
    // Without the window, the defaults go through the same mapping as the groups' starting choice,
    // so the header is the same either way.
    if (PlotterSettingsForm) return PlotterSettingsForm->PenSettings();
    constexpr int d = TPlotterSettingsForm::kDefaultIndex;
    return PenSettingsOf(d, d, d);
}

// The groups are read live by PenSettings, so nothing needs storing on OK.
void TPlotterSettingsForm::Button1Click() {
    hide();
    if (PlotterForm) ShowAndActivate(*PlotterForm);
}

// Cancel keeps whatever was picked, since the groups are not reset.
void TPlotterSettingsForm::Button2Click() { hide(); }
