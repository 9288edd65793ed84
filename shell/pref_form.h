#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/colors.h"
#include "platform/extended.h"
#include "platform/string_list.h"
#include "shell/config_file.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TGenericForm;
namespace platform {
class Panel;
}

// The preferences: margins, line widths, colours, grid and label visibility, black and
// white and the grid-label font of both plot windows, the angle unit of the read-out and
// the language. It owns the .cwf configuration, and between reading a configuration and
// the windows' set-up its fields hold the bounds and flags of six windows.
class TPrefForm : public QDialog {
    Q_OBJECT

public:
    explicit TPrefForm(QWidget* parent = nullptr);
    ~TPrefForm() override;

    Extended Degreefactor() const { return FDegreefactor; }
    void SetDegreefactor(Extended value) { FDegreefactor = value; }
    std::string RadDegString;

    // Window bounds: legend, grid settings, function editor, dependency tree, main window, preview.
    int lleft = 0, ltop = 0, lwidth = 0, lheight = 0;
    int sleft = 0, stop = 0, swidth = 0, sheight = 0;
    int fleft = 0, ftop = 0, fwidth = 0, fheight = 0;
    int tleft = 0, ttop = 0, twidth = 0, theight = 0;
    int mleft = 0, mtop = 0, mwidth = 0, mheight = 0;
    int pleft = 0, ptop = 0, pwidth = 0, pheight = 0;
    bool fdown = false, sdown = false, ldown = false, tdown = false, mdown = false, pdown = false;
    bool Pvisible = false, Lvisible = false, Fvisible = false, Svisible = false, Mvisible = false,
         Tvisible = false;
    int screenwidth_configfile = 0, screenheight_configfile = 0;
    // The lines of the configuration read or written last.
    platform::StringList SettingsList;

    // Reads a configuration into these fields and the plot windows. True when one was
    // applied; false when the file had the wrong version (ErrorNumber 14) or is defect, larger
    // than a configuration can be, or has a window off the screen (ErrorNumber 8): nothing of
    // it is taken. One made for a larger screen brings the default in its place. A missing
    // file, and a missing fallback for it, or a file the 8-bit text cannot hold, raises
    // platform::EFileError.
    bool loadconfigfile(const std::string& FileName);
    // Reads a configuration the user chose while the program runs. A refused one shows its
    // message and leaves the layout as it was; true when it was taken.
    bool OpenConfiguration(const std::string& FileName);
    // The installation's default configuration, taken whatever screen it was made for.
    bool ReadDefaultConfiguration();
    // The 90 lines of the current layout into SettingsList.
    void PrepareSettingslist();
    // The layout made for the current screen, for a start without a configuration.
    void TakeOverScreenLayout();
    // Shows a pending message, falls back to the default for a larger screen, and places
    // the windows.
    void setallwindows();

    void FormActivate();
    void ok_btnClick();
    void BitBtn2Click();
    void loadClick();
    void saveClick();
    void cb_ArcDegClick();
    void cb_main_BWClick();
    void cb_preview_BWClick();
    void cb_gridvisible_mainClick();
    void cb_gridvisible_previewClick();
    void cb_gridtextvisible_mainClick();
    void cb_gridtextvisible_previewClick();
    void ListBox1Click();
    void ListBox2Click();
    void Shape1MouseDown();
    void Shape2MouseDown();
    void BitBtn1Click();
    void BitBtn3Click();
    void ComboBox1Change();
    void Edit1Exit(QLineEdit& edit);

    platform::Panel* Panel13;  // "Main Window": its column's heading
    platform::Panel* Panel14;  // "Preview Window": its column's heading
    platform::Panel* Panel16;  // "Margins"
    std::array<QLabel*, 4> MarginLabels;
    // The plot margins in pixels, left, top, right and bottom (a window's ixoff, iyoff,
    // MarginRight, MarginBottom): Edit40-Edit43 of the main window, Edit44-Edit47 of the preview.
    QLineEdit *Edit40, *Edit41, *Edit42, *Edit43;
    QLineEdit *Edit44, *Edit45, *Edit46, *Edit47;
    platform::Panel* Panel22;  // "Grid thickness"
    std::array<QLabel*, 5> WidthLabels;
    // The pen widths in pixels of the x axis, y axis, main, help and sub grid (a window's
    // lb_xaxis ... lb_SubGrid): Edit9-Edit13 of the main window, Edit14-Edit18 of the preview.
    QLineEdit *Edit9, *Edit10, *Edit11, *Edit12, *Edit13;
    QLineEdit *Edit14, *Edit15, *Edit16, *Edit17, *Edit18;
    QCheckBox* cb_gridvisible_main;
    QCheckBox* cb_gridvisible_preview;
    QCheckBox* cb_gridtextvisible_main;
    QCheckBox* cb_gridtextvisible_preview;
    platform::Panel* Panel6;  // "Colors"
    QFrame* Panel9;           // main window's colour list
    QFrame* Panel10;          // main window's swatch
    QFrame* Panel24;          // preview's colour list
    QFrame* Panel25;          // preview's swatch
    QListWidget* ListBox1;    // the main window's colour list
    QListWidget* ListBox2;    // the preview's colour list
    QFrame* Shape1;           // the main window's chosen colour
    QFrame* Shape2;           // the preview's chosen colour
    QCheckBox* cb_main_BW;
    QCheckBox* cb_preview_BW;
    QPushButton* BitBtn1;  // "Font" of the main window
    QPushButton* BitBtn3;  // "Font" of the preview
    QLabel* Label12;       // "Language"
    QComboBox* ComboBox1;  // "English" or "Deutsch"
    QCheckBox* cb_ArcDeg;
    QCheckBox* CheckBox1;  // "Save layout as default"
    QPushButton* ok_btn;
    QPushButton* load;
    QPushButton* save;
    QPushButton* BitBtn2;  // "&Cancel"
    // The colour dialog's initial colour and the font dialogs' initial fonts.
    platform::TColor ColorDialog1 = platform::clWhite;
    platform::TFont FontDialogMain;
    platform::TFont FontDialogPreview;

    // The components in the order the dialog owns them, for the snapshot.
    std::vector<QWidget*> Components;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    Extended FDegreefactor = 1.0L;
    QString editTextOnEntry_;
    // While OK refuses an edit's number: the edit's own check stays quiet.
    bool refusingOnOk_ = false;

    // The message for a number edit whose text is no whole number in its range; none when it is.
    std::optional<std::string> NumberRefusal(const QLineEdit& edit) const;

    // The reader, and its taking over of what a file holds.
    bool ReadConfiguration(const std::string& FileName, bool defaultMayReplace);
    void TakeOver(const TConfiguration& configuration);
    // Applies the stored bounds, margins and visibility to the windows.
    void PlaceWindows();
    TConfiguration CurrentConfiguration() const;

    void ShowListColor(QListWidget& list, QFrame& shape, TGenericForm* window);
    void ChooseListColor(QListWidget& list, QFrame& shape, TGenericForm* window);
    void ChooseFont(platform::TFont& dialogFont, TGenericForm* window);
};

extern TPrefForm* PrefForm;

// One line per component of the dialog: "1"/"0" for a check box, the text of an edit, " "
// for anything else.
extern platform::StringList SettingsSnapshot;
void SnapshotPrefForm(TPrefForm& form);
void RestorePrefForm(TPrefForm& form);

// The window's stay-on-top toggle, when it has one.
bool OnTopPressed(const QWidget* window);
