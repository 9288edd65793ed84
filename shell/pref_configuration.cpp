// The preferences' side of the .cwf configuration: reading it into the dialog and the
// windows, writing the current layout, and applying the stored layout to the windows.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <filesystem>
#include <system_error>

#include "editor/functions_form.h"
#include "editor/message_window.h"
#include "editor/treeview_form.h"
#include "model/catalogue_numbers.h"
#include "model/globals.h"
#include "model/value_conversions.h"
#include "platform/convert_error.h"
#include "platform/dialogs.h"
#include "platform/event_guard.h"
#include "platform/qt_colors.h"
#include "platform/text_file.h"
#include "platform/window_frame.h"
#include "shell/default_layout.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/plot_image.h"
#include "views/plot_window.h"
#include "views/tool_window.h"

namespace {

bool FileExists(const std::string& path) {
    return !path.empty() && QFileInfo(QString::fromStdString(path)).isFile();
}

bool FitsScreen(int width, int height) {
    const QSize screen = platform::ScreenSize();
    return screen.width() >= width && screen.height() >= height;
}

QAbstractButton* OnTopButton(const QWidget* window) {
    return window ? window->findChild<QAbstractButton*>("ontop") : nullptr;
}

TWindowBounds BoundsOf(const QWidget& window) {
    const QRect frame = platform::Bounds(window);
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

// A window's bounds and visibility from its fields, its stay-on-top button released.
void PlaceToolWindow(QWidget* window, int left, int top, int width, int height, bool visible) {
    if (window == nullptr) return;
    platform::SetBounds(*window, {left, top, width, height});
    window->setVisible(visible);
    if (QAbstractButton* ontop = OnTopButton(window)) ontop->setChecked(false);
    SetStayOnTop(*window, false);
}

// The window itself where it exists, else what the fields hold for it.
TWindowLayout LayoutOf(const QWidget* window, bool down, TWindowBounds bounds, bool visible) {
    if (window == nullptr) return {down, bounds, visible};
    return {OnTopPressed(window), BoundsOf(*window), window->isVisible()};
}

TPlotLook LookOf(const TGenericForm* window, std::span<QLineEdit* const> marginEdits) {
    TPlotLook look;
    if (window) {
        look.backgroundcolor = window->backgroundcolor;
        look.GridColor1 = window->GridColor1;
        look.GridColor2 = window->GridColor2;
        look.GridColor3 = window->GridColor3;
        look.lb_xaxis = window->lb_xaxis;
        look.lb_yaxis = window->lb_yaxis;
        look.lb_MainGrid = window->lb_MainGrid;
        look.lb_HelpGrid = window->lb_HelpGrid;
        look.lb_SubGrid = window->lb_SubGrid;
        look.Grid_Visible = window->Grid_Visible;
        look.AxText_Visible = window->AxText_Visible;
        look.GridtextFont = window->GridtextFont;
    }
    for (std::size_t i = 0; i < look.margins.size(); ++i)
        look.margins[i] = StrToInt(marginEdits[i]->text().toStdString());
    return look;
}

void PaintBackground(QWidget& widget, platform::TColor color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, platform::ToQColor(color));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void TakeOverLook(TGenericForm* window, const TPlotLook& look, std::span<QLineEdit* const> marginEdits) {
    // The margins go through their edits too: applying the layout reads them from there.
    for (std::size_t i = 0; i < look.margins.size(); ++i)
        marginEdits[i]->setText(QString::number(look.margins[i]));
    if (window == nullptr) return;
    window->backgroundcolor = look.backgroundcolor;
    PaintBackground(*window, look.backgroundcolor);
    PaintBackground(*window->Panel1, look.backgroundcolor);
    window->GridColor1 = look.GridColor1;
    window->GridColor2 = look.GridColor2;
    window->GridColor3 = look.GridColor3;
    window->lb_xaxis = look.lb_xaxis;
    window->lb_yaxis = look.lb_yaxis;
    window->lb_MainGrid = look.lb_MainGrid;
    window->lb_HelpGrid = look.lb_HelpGrid;
    window->lb_SubGrid = look.lb_SubGrid;
    window->ixoff = look.margins[0];
    window->iyoff = look.margins[1];
    window->MarginRight = look.margins[2];
    window->MarginBottom = look.margins[3];
    window->Grid_Visible = look.Grid_Visible;
    window->AxText_Visible = look.AxText_Visible;
    window->GridtextFont = look.GridtextFont;
}

void ShowWidths(std::span<QLineEdit* const> edits, const TPlotLook& look) {
    const int widths[] = {look.lb_xaxis, look.lb_yaxis, look.lb_MainGrid, look.lb_HelpGrid, look.lb_SubGrid};
    for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->setText(QString::number(widths[i]));
}

void SetMargins(TGenericForm* window, std::span<QLineEdit* const> edits) {
    if (window == nullptr) return;
    window->ixoff = StrToInt(edits[0]->text().toStdString());
    window->iyoff = StrToInt(edits[1]->text().toStdString());
    window->MarginRight = StrToInt(edits[2]->text().toStdString());
    window->MarginBottom = StrToInt(edits[3]->text().toStdString());
}

}  // namespace

bool OnTopPressed(const QWidget* window) {
    const QAbstractButton* ontop = OnTopButton(window);
    return ontop != nullptr && ontop->isChecked();
}

bool TPrefForm::loadconfigfile(const std::string& FileName) { return ReadConfiguration(FileName, true); }

bool TPrefForm::ReadDefaultConfiguration() { return ReadConfiguration(DefaultConfigFile(), false); }

bool TPrefForm::ReadConfiguration(const std::string& FileName, bool defaultMayReplace) {
    // A refused file takes nothing: the message says why.
    const auto refuse = [](int message) {
        ErrorNumber = message;
        return false;
    };
    // A name that is there but is no file (a pipe, a folder, a link to a device) is not a
    // missing configuration: the fallback would silently change every window.
    std::error_code error;
    if (!FileName.empty() && std::filesystem::exists(FileName, error) && !FileExists(FileName))
        throw platform::EFileError("Cannot read file \"" + FileName + "\". It is not an ordinary file.");
    platform::StringList lines;
    // One too large to be a configuration raises its own error, which names the file.
    platform::LoadFromFile(lines, FileExists(FileName) ? FileName : MissingConfigFallback(), kMaxConfigFileBytes);
    SettingsList = lines;
    if (!HasConfigVersion(lines)) return refuse(kWrongVersion);
    TConfiguration configuration;
    try {
        configuration = ParseConfiguration(lines);
    } catch (const platform::EConvertError&) {
        return refuse(kDefectConfiguration);
    }
    // The default is taken as it is, whatever screen it was made for: it is read only once.
    const bool accepted =
        !FileName.empty() && FitsScreen(configuration.screenWidth, configuration.screenHeight);
    if (!accepted && defaultMayReplace) return ReadDefaultConfiguration();
    // A window beyond the screen would be out of the user's reach, and take the memory of its size.
    const QSize screen = platform::ScreenSize();
    if (!WindowsFitScreen(configuration, screen.width(), screen.height()))
        return refuse(kDefectConfiguration);
    TakeOver(configuration);
    return true;
}

bool TPrefForm::OpenConfiguration(const std::string& FileName) {
    bool taken = false;
    try {
        taken = loadconfigfile(FileName);
    } catch (const platform::EFileError& error) {
        platform::ShowException(error);
        return false;
    }
    if (!taken) {
        ShowMeldung(Language, ErrorNumber, kButtonsOk);
        ErrorNumber = 0;
    }
    return taken;
}

void TPrefForm::TakeOver(const TConfiguration& c) {
    auto takeBounds = [](const TWindowLayout& layout, bool& down, int& left, int& top, int& width,
                         int& height, bool& visible) {
        down = layout.down;
        left = layout.bounds.left;
        top = layout.bounds.top;
        width = layout.bounds.width;
        height = layout.bounds.height;
        visible = layout.visible;
    };
    takeBounds(c.main, mdown, mleft, mtop, mwidth, mheight, Mvisible);
    cb_ArcDeg->setChecked(c.arcDegrees);
    cb_main_BW->setChecked(c.mainBlackWhite);
    takeBounds(c.preview, pdown, pleft, ptop, pwidth, pheight, Pvisible);
    cb_preview_BW->setChecked(c.previewBlackWhite);
    takeBounds(c.legend, ldown, lleft, ltop, lwidth, lheight, Lvisible);
    takeBounds(c.editor, fdown, fleft, ftop, fwidth, fheight, Fvisible);
    takeBounds(c.settings, sdown, sleft, stop, swidth, sheight, Svisible);
    screenwidth_configfile = c.screenWidth;
    screenheight_configfile = c.screenHeight;
    TakeOverLook(MainWindow(), c.mainLook, std::array{Edit40, Edit41, Edit42, Edit43});
    TakeOverLook(OverviewWindow(), c.previewLook, std::array{Edit44, Edit45, Edit46, Edit47});
    // The dialog shows what was read, so that applying it, as a dropped file is applied, keeps it.
    ShowWidths(std::array{Edit9, Edit10, Edit11, Edit12, Edit13}, c.mainLook);
    ShowWidths(std::array{Edit14, Edit15, Edit16, Edit17, Edit18}, c.previewLook);
    cb_gridvisible_main->setChecked(c.mainLook.Grid_Visible);
    cb_gridtextvisible_main->setChecked(c.mainLook.AxText_Visible);
    cb_gridvisible_preview->setChecked(c.previewLook.Grid_Visible);
    cb_gridtextvisible_preview->setChecked(c.previewLook.AxText_Visible);
    takeBounds(c.tree, tdown, tleft, ttop, twidth, theight, Tvisible);
    ListBox1Click();
}

void TPrefForm::TakeOverScreenLayout() {
    const QSize screen = platform::ScreenSize();
    TakeOver(DefaultLayout(screen.width(), screen.height()));
}

TConfiguration TPrefForm::CurrentConfiguration() const {
    TConfiguration c;
    c.main = LayoutOf(MainForm, mdown, {mleft, mtop, mwidth, mheight}, Mvisible);
    c.arcDegrees = cb_ArcDeg->isChecked();
    c.mainBlackWhite = cb_main_BW->isChecked();
    c.preview = LayoutOf(PreviewForm, pdown, {pleft, ptop, pwidth, pheight}, Pvisible);
    c.previewBlackWhite = cb_preview_BW->isChecked();
    c.legend = LayoutOf(LegendeForm, ldown, {lleft, ltop, lwidth, lheight}, Lvisible);
    c.editor = LayoutOf(FunctionsForm, fdown, {fleft, ftop, fwidth, fheight}, Fvisible);
    c.settings = LayoutOf(SettingsForm, sdown, {sleft, stop, swidth, sheight}, Svisible);
    const QSize screen = platform::ScreenSize();
    c.screenWidth = screen.width();
    c.screenHeight = screen.height();
    c.mainLook = LookOf(MainWindow(), std::array{Edit40, Edit41, Edit42, Edit43});
    c.previewLook = LookOf(OverviewWindow(), std::array{Edit44, Edit45, Edit46, Edit47});
    c.tree = LayoutOf(TreeviewForm, tdown, {tleft, ttop, twidth, theight}, Tvisible);
    return c;
}

void TPrefForm::PrepareSettingslist() {
    const QSize screen = platform::ScreenSize();
    SettingsList = ConfigurationLines(WithinScreen(CurrentConfiguration(), screen.width(), screen.height()));
}

void TPrefForm::setallwindows() {
    if (ErrorNumber != 0) ShowMeldung(Language, ErrorNumber, kButtonsOk);
    if (!FitsScreen(screenwidth_configfile, screenheight_configfile)) {
        ErrorNumber = kLargerScreen;
        ShowMeldung(Language, kLargerScreen, kButtonsOk);
        ReadDefaultConfiguration();
    }
    PlaceWindows();
}

void TPrefForm::PlaceWindows() {
    if (MainForm) {
        // The main window stays shown whatever the file says: it holds File > Exit.
        MainForm->show();
        SetMargins(MainWindow(), std::array{Edit40, Edit41, Edit42, Edit43});
        platform::SetBounds(*MainForm, {mleft, mtop, mwidth, mheight});
    }
    SetMargins(OverviewWindow(), std::array{Edit44, Edit45, Edit46, Edit47});
    if (PreviewForm) platform::SetBounds(*PreviewForm, {pleft, ptop, pwidth, pheight});
    PlaceToolWindow(FunctionsForm, fleft, ftop, fwidth, fheight, Fvisible);
    PlaceToolWindow(LegendeForm, lleft, ltop, lwidth, lheight, Lvisible);
    PlaceToolWindow(SettingsForm, sleft, stop, swidth, sheight, Svisible);
    PlaceToolWindow(TreeviewForm, tleft, ttop, twidth, theight, Tvisible);
}
