#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/message_window.h"
#include "model/globals.h"
#include "platform/hooks.h"
#include "platform/string_list.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/preview_form.h"
#include "shell/settings_form.h"
#include "views/plot_view.h"

// The windows the preferences work on, an installation folder and a user folder of their
// own, a screen of 1280 x 1024, and every message the user would see noted instead.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramFolder = (install.path() + "/").toStdString();
        UserDataFolder = (user.path() + "/").toStdString();
        QDir(install.path()).mkpath("Config");
        ErrorNumber = 0;
        SettingsForm = settings.get();
        PreviewForm = preview.get();
        MainForm = main.get();
        MainView = main.get();
        PrefForm = prefs.get();
    }
    void TearDown() override {
        PrefForm = nullptr;
        MainView = nullptr;
        MainForm = nullptr;
        PreviewForm = nullptr;
        SettingsForm = nullptr;
    }

    // The catalogue messages shown start with their type, "ERROR 14 ...", plain ones as written.
    platform::ScopedHooks hooks{platform::Hooks{
        .modal =
            [this](QDialog& dialog) {
                if (auto* message = dynamic_cast<TMeldungsForm*>(&dialog))
                    shown.push_back(message->Label1->text().toStdString());
                return int(platform::mrOk);
            },
        .message =
            [this](const platform::MessageRequest& request) {
                shown.push_back(request.text);
                return int(platform::mrOk);
            },
        .screenSize = [this] { return screen; },
        .terminate = [this](int) { terminated = true; },
    }};

    // As the installer or another program writes a file: the installation's files too, which
    // the program's own writer never touches.
    void Write(const std::string& path, const platform::StringList& lines) {
        std::ofstream(path, std::ios::binary) << platform::Utf8ToCp1252(lines.Text());
    }
    std::string Installed(const std::string& name) { return ProgramFolder + "Config/" + name; }
    std::string InUserFolder(const std::string& name) { return UserDataFolder + name; }
    bool ShownStartsWith(const std::string& start) const {
        for (const std::string& text : shown)
            if (text.rfind(start, 0) == 0) return true;
        return false;
    }

    QTemporaryDir install;
    QTemporaryDir user;
    QSize screen{1280, 1024};
    std::vector<std::string> shown;
    bool terminated = false;
    std::unique_ptr<TSettingsForm> settings = std::make_unique<TSettingsForm>();
    std::unique_ptr<TPreviewForm> preview = std::make_unique<TPreviewForm>();
    std::unique_ptr<TMainForm> main = std::make_unique<TMainForm>();
    std::unique_ptr<TPrefForm> prefs = std::make_unique<TPrefForm>();
};
