// The windows' program-wide values: the one instance of each window, which a test sets while
// its window lives, and what the editor, the plotter and the application's windows keep
// between two events.
#include <memory>

#include "editor/animate_form.h"
#include "editor/editor_bitmaps.h"
#include "editor/functions_form.h"
#include "editor/item_clicks.h"
#include "editor/line_reentry.h"
#include "editor/parameter_form.h"
#include "editor/styles_form.h"
#include "editor/treeview_form.h"
#include "plotter/plotter_form.h"
#include "plotter/plotter_settings_form.h"
#include "shell/about_box.h"
#include "shell/function_info_form.h"
#include "shell/legend_form.h"
#include "shell/main_form.h"
#include "shell/pref_form.h"
#include "shell/preview_form.h"
#include "shell/readout_format.h"
#include "shell/settings_form.h"
#include "support/program_state.h"

namespace {

// Captures every window pointer when a test starts. The restorer writes them back, so a test that
// points one of these globals at a window on its own stack leaves it holding its earlier value
// afterwards.
std::function<void()> SaveWindowPointers() {
    return [functions = FunctionsForm, animate = AnimateForm, styles = StylesForm, parameters = ParameterForm,
            tree = TreeviewForm, plotterSettings = PlotterSettingsForm, plotter = PlotterForm,
            preview = PreviewForm, prefs = PrefForm, main = MainForm, legend = LegendeForm,
            info = FunktionsinfoForm, settings = SettingsForm] {
        FunctionsForm = functions;
        AnimateForm = animate;
        StylesForm = styles;
        ParameterForm = parameters;
        TreeviewForm = tree;
        PlotterSettingsForm = plotterSettings;
        PlotterForm = plotter;
        PreviewForm = preview;
        PrefForm = prefs;
        MainForm = main;
        LegendeForm = legend;
        FunktionsinfoForm = info;
        SettingsForm = settings;
    };
}

// Same shape as the pointers' saver: each value the windows keep between events is captured into
// the lambda when the test starts and assigned back when it ends.
std::function<void()> SaveWindowValues() {
    return [bitmaps = EditorBitmaps, gridCol = GridCol, gridRow = GridRow, blink = GridBlinkTick,
            comboIndex = ParameterComboIndex, readoutX = ReadoutX, readoutY = ReadoutY,
            factorX = PreviewFactorX, factorY = PreviewFactorY, snapshot = SettingsSnapshot,
            credits = CreditsOffset, bandStart = BandStart, bandEnd = BandEnd] {
        EditorBitmaps = bitmaps;
        GridCol = gridCol;
        GridRow = gridRow;
        GridBlinkTick = blink;
        ParameterComboIndex = comboIndex;
        ReadoutX = readoutX;
        ReadoutY = readoutY;
        PreviewFactorX = factorX;
        PreviewFactorY = factorY;
        SettingsSnapshot = snapshot;
        CreditsOffset = credits;
        BandStart = bandStart;
        BandEnd = bandEnd;
    };
}

// A test that turns the re-entries' shortcuts off has them on again after it.
std::function<void()> SaveReentryShortcuts() {
    // The shared_ptr keeps the lambda copyable, as std::function requires, whatever
    // ReentryShortcuts itself allows. The restorer is mutable so it can reset its own capture,
    // which ends the scope that ReentryShortcuts::On() opened.
    return [scope = std::make_shared<ReentryShortcuts>(ReentryShortcuts::On())]() mutable { scope.reset(); };
}

// Within this file the three registrations run in this order, so at a test's end the guard first
// releases the shortcuts scope, then puts back the values, and last the window pointers.
const bool pointersKept = KeepStateAcrossTests(SaveWindowPointers);
const bool valuesKept = KeepStateAcrossTests(SaveWindowValues);
const bool shortcutsKept = KeepStateAcrossTests(SaveReentryShortcuts);

}  // namespace
