/*
 * Switches the preview's scale mode: the main view's angle range is read from the settings edits,
 * and the user and global modes also adjust the edits and the reference mark before both windows
 * recalculate.
 */
#include "views/scale_mode.h"

#include <QLineEdit>
#include <string>

#include "model/document.h"
#include "platform/convert_error.h"
#include "platform/number_text.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/plot_window.h"

namespace {

// The whole text must parse; otherwise EConvertError carries the text in quotes.
Extended EditNumber(const QLineEdit* edit) {
    const std::string text = edit->text().toStdString();
    Extended value = 0;
    if (!platform::ParseExtended(text, value))
        throw platform::EConvertError("'" + text + "' is not a valid floating point value");
    return value;
}

QString NumberText(Extended value) { return QString::fromStdString(platform::FormatGeneral(value)); }

// The first reference item loses its mark; the overview window remembers its index.
void SetReferenceAside() {
    for (int i = 0; i < ItemList.Count(); ++i) {
        if (!ItemList[i]->Referenz) continue;
        ItemList[i]->Referenz = false;
        if (TGenericForm* overview = OverviewWindow()) overview->ReferenceFktItem_sav = i;
        return;
    }
}

}  // namespace

void SetScalemode(TScale v) {
    // The mode is stored before the edits are parsed, so it stays set even when a parse throws.
    PreviewForm->FScalemode = v;
    TPlotView& main = *MainView;
    main.phimin = EditNumber(SettingsForm->editphimin);
    main.phimax = EditNumber(SettingsForm->editphimax);
    if (v == stuser) {
        SettingsForm->Edit3->setText(NumberText(main.xmin));
        SettingsForm->Edit4->setText(NumberText(main.xmax));
        SettingsForm->Edit1->setText(NumberText(main.ymin));
        SettingsForm->Edit2->setText(NumberText(main.ymax));
        SetReferenceAside();
    } else if (v == stglobal) {
        // Global mode first forgets the remembered index; a reference item found afterwards
        // records its own index there.
        if (TGenericForm* overview = OverviewWindow()) overview->ReferenceFktItem_sav = -1;
        SetReferenceAside();
    }
    RecalcBothWindows();
}
