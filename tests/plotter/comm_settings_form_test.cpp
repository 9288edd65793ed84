/*
 * Tests the communication settings dialog without a real modal loop: a platform hook receives the
 * dialog, hands it to a test callback that reads and changes its controls and presses a button,
 * and returns the button's result to ShowPropForm. ShowPropForm fills the controls from the port
 * before the hook runs. After the hook returns, the port shows whether OK wrote the choices back
 * or Cancel left it unchanged. The flow-control preset buttons are driven the same way.
 */
#include "plotter/comm_settings_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include "platform/hooks.h"
#include "platform/radio_group.h"
#include "plotter/com_port.h"

namespace {

// Shows the dialog of port, lets act drive it, and answers with the button act pressed.
void DriveDialog(TComPort& port, const std::function<void(TCommFrm&)>& act) {
    // The hook stands in for the modal loop: act runs while the dialog is up, and form.result(),
    // set by whichever button act clicked, becomes the dialog's return value.
    platform::ScopedHooks hooks({.modal = [&](QDialog& dialog) {
        // A reference dynamic_cast throws std::bad_cast if the dialog shown is not a TCommFrm, so
        // a wrong dialog fails loudly instead of being driven blindly.
        auto& form = dynamic_cast<TCommFrm&>(dialog);
        act(form);
        return form.result();
    }});
    port.ShowPropForm();
}

TEST(TCommFrm, ShowsEveryPortAndItsSettings) {
    TComPort port;
    port.SetPort(COM7);
    port.SetBaudRate(br2400);
    port.Parity().SetBits(prEven);
    port.FlowControl().SetControlRts(rtsToggle);
    DriveDialog(port, [](TCommFrm& form) {
        EXPECT_EQ(form.windowTitle(), "Communication Settings");
        ASSERT_EQ(form.ComboBox1->count(), 8);
        EXPECT_EQ(form.ComboBox1->currentText(), "COM 7");
        EXPECT_EQ(form.ComboBox2->count(), 13);
        EXPECT_EQ(form.ComboBox2->currentText(), "2400");
        EXPECT_EQ(form.ComboBox3->currentText(), "1");
        EXPECT_EQ(form.ComboBox4->currentText(), "8");
        EXPECT_EQ(form.ComboBox5->currentText(), "Even");
        EXPECT_EQ(form.RadioGroup1->ItemIndex(), int(rtsToggle));
        EXPECT_EQ(form.RadioGroup2->ItemIndex(), int(dtrDisable));
        form.Button1->click();
    });
    EXPECT_EQ(port.Port(), COM7) << "OK keeps a port from COM5 up";
    EXPECT_EQ(port.BaudRate(), br2400);
}

TEST(TCommFrm, OkWritesTheChoicesBackAndCancelDoesNot) {
    // Cancel (Button2) runs first and OK (Button1) second, both through a pointer to member, so
    // both cases make identical edits; each pass uses a fresh port, so Cancel must leave the
    // defaults COM1, 9600, one stop bit, eight data bits and no parity.
    for (QPushButton* TCommFrm::*button : {&TCommFrm::Button2, &TCommFrm::Button1}) {
        const bool ok = button == &TCommFrm::Button1;
        SCOPED_TRACE(ok);
        TComPort port;
        DriveDialog(port, [&](TCommFrm& form) {
            // Index to setting, as the checks below show: port 3 is COM4, baud 12 (the last of 13)
            // is 115200, stop 2 is two stop bits, data 1 is six bits, parity 4 is space; CheckBox2
            // is DSR output flow, CheckBox4 is XON/XOFF input, radio index 1 is rtsEnable and 2 is
            // dtrHandshake.
            form.ComboBox1->setCurrentIndex(3);
            form.ComboBox2->setCurrentIndex(12);
            form.ComboBox3->setCurrentIndex(2);
            form.ComboBox4->setCurrentIndex(1);
            form.ComboBox5->setCurrentIndex(4);
            form.CheckBox2->setChecked(true);
            form.CheckBox4->setChecked(true);
            form.RadioGroup1->SetItemIndex(1);
            form.RadioGroup2->SetItemIndex(2);
            (form.*button)->click();
        });
        EXPECT_EQ(port.Port(), ok ? COM4 : COM1);
        EXPECT_EQ(port.BaudRate(), ok ? br115200 : br9600);
        EXPECT_EQ(port.StopBits(), ok ? sbTwoStopBits : sbOneStopBit);
        EXPECT_EQ(port.DataBits(), ok ? dbSix : dbEight);
        EXPECT_EQ(port.Parity().Bits(), ok ? prSpace : prNone);
        EXPECT_FALSE(port.FlowControl().OutCtsFlow());
        EXPECT_EQ(port.FlowControl().OutDsrFlow(), ok);
        EXPECT_FALSE(port.FlowControl().XonXoffOut());
        EXPECT_EQ(port.FlowControl().XonXoffIn(), ok);
        EXPECT_EQ(port.FlowControl().ControlRts(), ok ? rtsEnable : rtsDisable);
        EXPECT_EQ(port.FlowControl().ControlDtr(), ok ? dtrHandshake : dtrDisable);
    }
}

// Presets one to three each add their settings on top of what is set, so after all three every box
// is checked; only the fourth clears, and the final preset one alone then gives CTS flow and RTS
// handshake without XON/XOFF input.
TEST(TCommFrm, PresetsOnlyAddUntilClearAll) {
    TComPort port;
    DriveDialog(port, [](TCommFrm& form) {
        form.SpeedButton1->click();
        form.SpeedButton2->click();
        form.SpeedButton3->click();
        EXPECT_EQ(form.RadioGroup1->ItemIndex(), int(rtsHandshake));
        EXPECT_EQ(form.RadioGroup2->ItemIndex(), int(dtrEnable));
        for (QCheckBox* box : {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4})
            EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
        form.SpeedButton4->click();
        for (QCheckBox* box : {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox4})
            EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
        EXPECT_EQ(form.RadioGroup1->ItemIndex(), int(rtsDisable));
        EXPECT_EQ(form.RadioGroup2->ItemIndex(), int(dtrDisable));
        form.SpeedButton1->click();
        form.Button1->click();
    });
    EXPECT_TRUE(port.FlowControl().OutCtsFlow());
    EXPECT_EQ(port.FlowControl().ControlRts(), rtsHandshake);
    EXPECT_FALSE(port.FlowControl().XonXoffIn());
}

}  // namespace
