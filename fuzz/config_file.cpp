// Feeds arbitrary bytes to the .cwf reader: it may refuse them, never crash. Whatever it
// takes must write back to lines that read as the same configuration, and lay the windows out
// on the screen without more memory than a layout on that screen takes: run with a malloc
// limit (config_file.options), an input that makes the windows allocate more is reported.
#include "shell/config_file.h"

#include <QApplication>
#include <QDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "model/globals.h"
#include "platform/convert_error.h"
#include "platform/hooks.h"
#include "platform/string_list.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"

namespace {

// The windows a configuration lays out, made once, on a screen of 1920 x 1080. Messages and
// dialogs are answered at once.
struct LaidOutWindows {
    LaidOutWindows() {
        platform::TestHooks() = {
            .modal = [](QDialog&) { return int(platform::mrOk); },
            .message = [](const platform::MessageRequest&) { return int(platform::mrOk); },
            .screenSize = [] { return QSize(1920, 1080); },
            .terminate = [](int) {}};
        SettingsForm = settings.get();
        PreviewForm = preview.get();
        MainForm = main.get();
        MainView = main.get();
        PrefForm = prefs.get();
    }
    std::unique_ptr<TSettingsForm> settings = std::make_unique<TSettingsForm>();
    std::unique_ptr<TPreviewForm> preview = std::make_unique<TPreviewForm>();
    std::unique_ptr<TMainForm> main = std::make_unique<TMainForm>();
    std::unique_ptr<TPrefForm> prefs = std::make_unique<TPrefForm>();
    const std::string file = QDir::temp().filePath("cw_config_fuzz_%1.cwf").arg(getpid()).toStdString();
};

LaidOutWindows* windows = nullptr;

void LayOut(const platform::StringList& lines) {
    platform::SaveToFile(lines, windows->file);
    ErrorNumber = 0;
    try {
        if (!windows->prefs->loadconfigfile(windows->file)) return;
        windows->prefs->setallwindows();
    } catch (const std::exception&) {
        return;  // a refused file, or the default that is not installed here
    }
    windows->main->FormResize();
    windows->preview->FormResize();
    QCoreApplication::processEvents();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live to the end of the process: Qt's own statics go before static objects would.
    new QApplication(*argc, *argv);
    windows = new LaidOutWindows;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::StringList lines;
    lines.SetText(platform::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (!HasConfigVersion(lines)) return 0;
    TConfiguration configuration;
    try {
        configuration = ParseConfiguration(lines);
    } catch (const platform::EConvertError&) {
        return 0;
    }
    // The main window's stay-on-top line is read but always written "0".
    configuration.main.down = false;
    // A font name is one line of the file: a line end inside it cannot come from a file.
    if (!(ParseConfiguration(ConfigurationLines(configuration)) == configuration)) std::abort();
    LayOut(lines);
    return 0;
}
