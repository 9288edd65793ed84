/*
 * Builds the port settings dialog by hand, filling every list in the order of its enum so that a
 * list index is the setting's ordinal. LoadFrom selects the port's current values and WriteTo
 * returns them through the port's setters. The four preset buttons change only the dialog's
 * controls, so the port sees nothing until WriteTo runs. OK and Cancel close the dialog with mrOk
 * or mrCancel.
 */
#include "plotter/comm_settings_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/hooks.h"
#include "platform/radio_group.h"
#include "plotter/com_port.h"
#include "views/bar_button.h"

namespace {

// The label sits 3 pixels below the list's top to line up with the 22-pixel box; items are added
// in the given order, so item i has index i.
QComboBox* MakeChoice(QWidget* parent, QLabel*& label, const char* caption, int y,
                      const std::vector<const char*>& items) {
    label = new QLabel(caption, parent);
    label->setGeometry(12, y + 3, 76, 17);
    auto* combo = new QComboBox(parent);
    combo->setGeometry(92, y, 96, 22);
    for (const char* item : items) combo->addItem(item);
    return combo;
}

QCheckBox* MakeCheck(QWidget* parent, const char* caption, int y) {
    auto* check = new QCheckBox(caption, parent);
    check->setGeometry(12, y, 288, 20);
    return check;
}

// Both radio groups share y 116 and height 118; x and width set them side by side.
platform::RadioGroup* MakeRadioGroup(QWidget* parent, const char* caption, int x, int width,
                                     const std::vector<std::string>& items) {
    auto* group = new platform::RadioGroup(parent);
    group->setTitle(caption);
    group->setGeometry(x, 116, width, 118);
    group->SetItems(items);
    return group;
}

QToolButton* MakePreset(QWidget* parent, const char* caption, int x, int y) {
    auto* button = new TBarButton(parent);
    button->setText(caption);
    button->setGeometry(x, y, 140, 25);
    return button;
}

// Same order as kBaudRates, so index 6, "9600", stands for br9600.
std::vector<const char*> BaudRateTexts() {
    return {"110",   "300",   "600",   "1200",  "2400",  "4800",  "9600",
            "14400", "19200", "38400", "56000", "57600", "115200"};
}

}  // namespace

TCommFrm::TCommFrm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle("Communication Settings");
    setFixedSize(530, 318);

    GroupBox1 = new QGroupBox("Common Settings", this);
    GroupBox1->setGeometry(8, 8, 200, 190);
    // Every port the component accepts is listed, so every port can be shown and kept.
    ComboBox1 = MakeChoice(GroupBox1, Label1, "Comm Port", 26,
                           {"COM 1", "COM 2", "COM 3", "COM 4", "COM 5", "COM 6", "COM 7", "COM 8"});
    ComboBox2 = MakeChoice(GroupBox1, Label2, "Baud Rate", 58, BaudRateTexts());
    ComboBox3 = MakeChoice(GroupBox1, Label3, "Stop Bits", 90, {"1", "1.5", "2"});
    ComboBox4 = MakeChoice(GroupBox1, Label4, "Data Bits", 122, {"5", "6", "7", "8"});
    ComboBox5 = MakeChoice(GroupBox1, Label5, "Parity", 154, {"None", "Odd", "Even", "Mark", "Space"});

    GroupBox2 = new QGroupBox("Flow Control", this);
    GroupBox2->setGeometry(216, 8, 306, 302);
    CheckBox1 = MakeCheck(GroupBox2, "Cts output flow control", 22);
    CheckBox2 = MakeCheck(GroupBox2, "Dsr output flow control", 44);
    CheckBox3 = MakeCheck(GroupBox2, "Xon/Xoff output flow control", 66);
    CheckBox4 = MakeCheck(GroupBox2, "Xon/Xoff input flow control", 88);
    RadioGroup1 = MakeRadioGroup(GroupBox2, "Rts input flow control", 12, 140,
                                 {"Disable", "Enable", "Handshake", "Toggle"});
    RadioGroup2 =
        MakeRadioGroup(GroupBox2, "Dtr input flow control", 156, 140, {"Disable", "Enable", "Handshake"});
    SpeedButton1 = MakePreset(GroupBox2, "Hardware (Rts/Cts)", 12, 242);
    SpeedButton2 = MakePreset(GroupBox2, "Hardware (Dtr/Dsr)", 156, 242);
    SpeedButton3 = MakePreset(GroupBox2, "Software (Xon/Xoff)", 12, 270);
    SpeedButton4 = MakePreset(GroupBox2, "Clear all", 156, 270);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });

    Button1 = new QPushButton("OK", this);
    Button1->setGeometry(20, 250, 80, 25);
    Button1->setDefault(true);
    Button2 = new QPushButton("Cancel", this);
    Button2->setGeometry(116, 250, 80, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { done(platform::mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(platform::mrCancel); });
}

// Each enum ordinal is used as the index directly, e.g. sbTwoStopBits selects "2".
void TCommFrm::LoadFrom(TComPort& port) {
    ComboBox1->setCurrentIndex(port.Port());
    ComboBox2->setCurrentIndex(port.BaudRate());
    ComboBox3->setCurrentIndex(port.StopBits());
    ComboBox4->setCurrentIndex(port.DataBits());
    ComboBox5->setCurrentIndex(port.Parity().Bits());
    TFlowControl& flow = port.FlowControl();
    CheckBox1->setChecked(flow.OutCtsFlow());
    CheckBox2->setChecked(flow.OutDsrFlow());
    CheckBox3->setChecked(flow.XonXoffOut());
    CheckBox4->setChecked(flow.XonXoffIn());
    RadioGroup1->SetItemIndex(flow.ControlRts());
    RadioGroup2->SetItemIndex(flow.ControlDtr());
}

// Works top to bottom. Each flow setter reapplies the line settings on its own when its value
// changes, so on an open port several changed boxes give several applies.
void TCommFrm::WriteTo(TComPort& port) const {
    // A list without a choice leaves its setting as it was.
    if (ComboBox1->currentIndex() >= 0) port.SetPort(static_cast<TPortType>(ComboBox1->currentIndex()));
    if (ComboBox2->currentIndex() >= 0) port.SetBaudRate(static_cast<TBaudRate>(ComboBox2->currentIndex()));
    if (ComboBox3->currentIndex() >= 0) port.SetStopBits(static_cast<TStopBits>(ComboBox3->currentIndex()));
    if (ComboBox4->currentIndex() >= 0) port.SetDataBits(static_cast<TDataBits>(ComboBox4->currentIndex()));
    // Parity goes through StoreBits, so on an open port it reaches the device only when the line
    // settings are next applied, such as at the next Open.
    if (ComboBox5->currentIndex() >= 0)
        port.Parity().StoreBits(static_cast<TParityBits>(ComboBox5->currentIndex()));
    TFlowControl& flow = port.FlowControl();
    // Check boxes have no empty state, so these four are always written.
    flow.SetOutCtsFlow(CheckBox1->isChecked());
    flow.SetOutDsrFlow(CheckBox2->isChecked());
    flow.SetXonXoffOut(CheckBox3->isChecked());
    flow.SetXonXoffIn(CheckBox4->isChecked());
    // A radio group with no item chosen leaves its setting as it was, like the lists.
    if (RadioGroup1->ItemIndex() >= 0)
        flow.SetControlRts(static_cast<TRtsFlowControl>(RadioGroup1->ItemIndex()));
    if (RadioGroup2->ItemIndex() >= 0)
        flow.SetControlDtr(static_cast<TDtrFlowControl>(RadioGroup2->ItemIndex()));
}

// The presets only add to what is set.
void TCommFrm::SpeedButton1Click() {
    // Sets only the Rts group and the Cts box; the Dsr and Xon/Xoff choices stay as they are.
    RadioGroup1->SetItemIndex(rtsHandshake);
    CheckBox1->setChecked(true);
}

void TCommFrm::SpeedButton2Click() {
    // Picks dtrEnable for Dtr together with Dsr output flow.
    RadioGroup2->SetItemIndex(dtrEnable);
    CheckBox2->setChecked(true);
}

// Turns on both Xon/Xoff boxes; the Rts and Dtr groups are left unchanged.
void TCommFrm::SpeedButton3Click() {
    CheckBox3->setChecked(true);
    CheckBox4->setChecked(true);
}

// The one preset that clears: all four boxes go off and both groups go back to their disable items
// at index 0.
void TCommFrm::SpeedButton4Click() {
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    CheckBox3->setChecked(false);
    CheckBox4->setChecked(false);
    RadioGroup1->SetItemIndex(rtsDisable);
    RadioGroup2->SetItemIndex(dtrDisable);
}
