#include "model/globals.h"
#include "model/gradient_fill.h"
#include "platform/decimal_separator.h"
#include "platform/event_guard.h"
#include "views/main_form.h"

int main(int argc, char** argv) {
    platform::GuardedApplication application(argc, argv);
    platform::UseDotDecimalSeparator();
    application.setApplicationName("CurveWorkshop");
    InitGradientFill();
    try {
        InitGlobals();
    } catch (const std::exception& error) {
        platform::ShowException(error);
        return 1;
    }

    TMainForm mainForm;
    MainForm = &mainForm;
    MainView = &mainForm;
    mainForm.show();
    const int code = application.exec();
    MainView = nullptr;
    MainForm = nullptr;
    return code;
}
