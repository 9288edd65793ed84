/*
 * Runs a local event loop that a timer polls every 50 ms, moving the progress bar to the port's
 * transferred byte count. The loop quits when the transfer ends or Cancel is pressed.
 */
#include "plotter/send_progress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include "editor/localization.h"
#include "plotter/com_port.h"

namespace {

// A send over in less than this shows no window.
constexpr int kShowAfterMs = 500;
constexpr int kLookEveryMs = 50;

}  // namespace

bool WaitWithProgress(const TComPort& port, std::uint32_t total, QWidget* parent) {
    QProgressDialog progress(UntaggedCaption(QString("Sending the plot to the plotter")),
                             UntaggedCaption(QString("Cancel")), 0, static_cast<int>(total), parent);
    progress.setWindowTitle("Plotter");
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kShowAfterMs);
    // The dialog stays open and keeps its state at the maximum until the loop ends.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);

    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        progress.setValue(static_cast<int>(port.LastIOTransferred()));
        if (port.LastIOEnded()) loop.quit();
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
    look.start(kLookEveryMs);
    // A transfer that is already over needs no loop.
    if (!port.LastIOEnded()) loop.exec();
    // Only Cancel makes this false; a transfer that ended returns true.
    return !progress.wasCanceled();
}
