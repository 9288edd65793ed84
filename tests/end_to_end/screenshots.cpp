// The pictures of the README's first steps: the program driven as in the scenarios, each
// window saved as a PNG into the folder CW_SCREENSHOTS names (scripts/screenshots).
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "editor/functions_form.h"
#include "editor/parameter_form.h"
#include "model/parameter_item.h"
#include "platform/radio_group.h"
#include "program_fixture.h"
#include "shell/about_box.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/mouse_events.h"
#include "views/plot_image.h"

namespace {

class Screenshots : public ProgramTest {
protected:
    // Every picture goes into the folder CW_SCREENSHOTS names. Without it the test stops before
    // the program starts, and mkpath also makes any missing parent folders.
    void SetUp() override {
        folder = qEnvironmentVariable("CW_SCREENSHOTS");
        ASSERT_FALSE(folder.isEmpty()) << "CW_SCREENSHOTS names no folder";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(Start());
    }
    // Shows the window and lets pending events run before grabbing, so the picture holds the
    // window as laid out and painted. The format follows the name's .png ending, and a failed save
    // reports the path.
    void Save(QWidget& window, const char* name) {
        window.show();
        Settle();
        const QString path = folder + "/" + name;
        ASSERT_TRUE(window.grab().save(path)) << path.toStdString();
    }

    QString folder;
};

TEST_F(Screenshots, FirstSteps) {
    const TProgramWindows& w = *program.windows;
    Main().Neu1->trigger();
    TypeDefinition("F1(X)=SIN(X)*X+1");
    DragLineToRow(0, 0);
    TypeDefinition("F2(X)=X*X/10-3");
    DragLineToRow(1, 1);
    Save(*w.functionsForm, "first-steps-1-function-editor.png");
    Save(Main(), "first-steps-2-main-window.png");
    Save(*w.legendeForm, "first-steps-6-legend.png");

    // Both radio groups move to their second item for the settings picture and the main-window
    // picture after it. They go back to their first item before the family below.
    Main().Settings1->trigger();
    Choose(*w.settingsForm->RadioGroup4, 1);
    Choose(*w.settingsForm->RadioGroup5, 1);
    Save(*w.settingsForm, "first-steps-3-grid-settings.png");
    // A band around the part of the plane where both curves are positive.
    QWidget& image = *Main().Image1;
    // WorldToPixel maps the world points (0.1, 0.1) and (9, 9) to pixels of the main window's
    // plot. Press, move and release at those pixels drag the band across the image.
    const TPixelPoint from = TPlotView::WorldToPixel(Main(), 0.1L, 0.1L);
    const TPixelPoint to = TPlotView::WorldToPixel(Main(), 9, 9);
    SendMouse(image, QEvent::MouseButtonPress, {from.ix, from.iy});
    SendMouse(image, QEvent::MouseMove, {to.ix, to.iy});
    SendMouse(image, QEvent::MouseButtonRelease, {to.ix, to.iy});
    Save(Main(), "first-steps-4-log-log.png");
    Save(*w.prefForm, "first-steps-5-preferences.png");
    // Save showed the preferences, so they are hidden again for the rest of the steps.
    w.prefForm->hide();

    QPointer<TTMyAbout> about;
    // The handler runs when the about box opens. It keeps the box in a QPointer, which turns null
    // once the box is deleted, saves its picture and closes it as accepted.
    dialogs.push_back([&](QDialog& dialog) {
        about = dynamic_cast<TTMyAbout*>(&dialog);
        Save(dialog, "first-steps-7-about.png");
        return int(QDialog::Accepted);
    });
    Main().About1->trigger();
    ASSERT_FALSE(about.isNull()) << "no about box";
    while (about && about->Timer3->isActive()) about->Timer3Timer();
    // Runs deferred deletions now, so objects released with deleteLater are gone before the next
    // steps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A family: Return on a function with a parameter opens the parameter window, here with
    // five values from 0.5 to 2.5. The changes so far are not kept.
    messageAnswer = platform::mrNo;
    // No answers the question New asks about the current changes; OK answers every message after
    // that.
    Main().Neu1->trigger();
    messageAnswer = platform::mrOk;
    Main().Settings1->trigger();
    Choose(*w.settingsForm->RadioGroup4, 0);
    Choose(*w.settingsForm->RadioGroup5, 0);
    w.settingsForm->hide();
    TypeDefinition("F1(X)=A*SIN(X)");
    // The handler sets automatic values from Edit4 to Edit5 in Edit6 steps, with animation off.
    // Emitting Click lets the form react as it does to a click on the group.
    dialogs.push_back([&](QDialog& dialog) {
        auto& form = dynamic_cast<TParameterForm&>(dialog);
        form.show();
        form.RadioGroup1->SetItemIndex(ptautomatic);
        emit form.RadioGroup1->Click();
        form.Edit4->setText("0.5");
        form.Edit5->setText("2.5");
        form.Edit6->setText("5");
        form.AnimateCheckBox->setChecked(false);
        Save(form, "first-steps-8-parameters.png");
        // The result is cleared first, so the value returned is only what the OK click set.
        form.setResult(0);
        QTest::mouseClick(form.ok, Qt::LeftButton);
        form.hide();
        return form.result();
    });
    w.functionsForm->Auswahlliste->setCurrentRow(0);
    QTest::keyClick(w.functionsForm->Auswahlliste, Qt::Key_Return);
    DragLineToRow(0, 0);
    // The whole family in view.
    QTest::mouseClick(w.previewForm->global, Qt::LeftButton);
    Settle();
    Save(Main(), "first-steps-9-family.png");
}

}  // namespace
