#include "platform/progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QPointer>
#include <QProgressDialog>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/hooks.h"

namespace platform {
namespace {

// Work over in less than this shows the busy cursor only.
constexpr qint64 kShowAfterMs = 500;
// While the indicator shows, the windows repaint this often.
constexpr qint64 kLookEveryMs = 50;
// The indicator's bar counts in thousandths of the work.
constexpr int kBarSteps = 1000;

bool byTheClock = true;

bool InsideOf(const QObject* object, const QObject* window) {
    for (; object; object = object->parent())
        if (object == window) return true;
    return false;
}

// Without Cancel, neither Escape nor the window's close button drops the work.
class Indicator : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    bool cancellable = true;

    void reject() override {
        if (cancellable) QProgressDialog::reject();
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (cancellable)
            QProgressDialog::closeEvent(event);
        else
            event->ignore();
    }
};

}  // namespace

// While the indicator lets events through, the other windows repaint, but what would start
// work there (a timer's tick, a resize that lays out and draws again) waits until the work
// ends: the work may be walking the very lists those would change.
class HeldEvents : public QObject {
public:
    explicit HeldEvents(const QObject* indicator) : indicator_(indicator) {}

    void Watch(bool on) {
        if (on)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    // Delivers the last held event of each kind to each receiver still there.
    void Release() {
        for (Held& held : held_)
            if (held.receiver) QCoreApplication::postEvent(held.receiver, held.event.release());
        held_.clear();
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (receiver->isWindowType() || InsideOf(receiver, indicator_)) return false;
        // A window stays open while work walks its lists, as a modal indicator would keep it.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        const bool waits = event->type() == QEvent::Timer || event->type() == QEvent::Resize;
        if (!waits) return false;
        const auto same = std::find_if(held_.begin(), held_.end(), [&](const Held& held) {
            return held.receiver == receiver && held.event->type() == event->type();
        });
        if (same != held_.end())
            same->event.reset(event->clone());
        else
            held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
        return true;
    }

private:
    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    const QObject* indicator_;
    std::vector<Held> held_;
};

Progress::Progress(QString label, QString cancelText)
    : outermost_(ShownWork() == nullptr), label_(std::move(label)), cancelText_(std::move(cancelText)) {
    if (!outermost_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clock_.start();
    SetShownWork(this);
}

Progress::~Progress() {
    if (!outermost_) return;
    SetShownWork(nullptr);
    indicator_.reset();
    QApplication::restoreOverrideCursor();
    if (held_) held_->Release();
}

void Progress::Steps(std::uint64_t total) {
    total_ = total;
    done_ = 0;
    if (indicator_) indicator_->setRange(0, total_ > 0 ? kBarSteps : 0);
}

void Progress::StepsDone(std::uint64_t count) {
    done_ += count;
    if (TestHooks().progress)
        AskTest();
    else if (byTheClock)
        LookAtTheClock();
    if (!cancelled_) return;
    // Putting back what the work changed is work too, and that must run to its end.
    cancelled_ = false;
    EndCancellable();
    throw EWorkCancelled();
}

void Progress::EndCancellable() {
    cancelText_.clear();
    if (!indicator_) return;
    static_cast<Indicator&>(*indicator_).cancellable = false;
    indicator_->setCancelButton(nullptr);
    // The button goes from the screen now, not when the next step happens to look.
    Look();
}

void Progress::AskTest() {
    const bool cancellable = !cancelText_.isEmpty();
    switch (TestHooks().progress({label_.toStdString(), done_, total_, cancellable})) {
        case ProgressAnswer::GoOn:
            break;
        case ProgressAnswer::Look:
            Look();
            break;
        case ProgressAnswer::Cancel:
            cancelled_ = cancellable;
            break;
    }
}

void Progress::LookAtTheClock() {
    const qint64 now = clock_.elapsed();
    if (now < kShowAfterMs || now - lastLook_ < kLookEveryMs) return;
    lastLook_ = now;
    Look();
}

void Progress::Look() {
    if (!indicator_) ShowIndicator();
    held_->Watch(true);
    // A modal indicator lets events through as its value changes. What the user types or
    // clicks meanwhile waits for the work's end unless the work may be cancelled, when the
    // indicator has the keyboard and takes Cancel or Escape.
    indicator_->setValue(Permille());
    QCoreApplication::processEvents(cancelText_.isEmpty() ? QEventLoop::ExcludeUserInputEvents
                                                          : QEventLoop::AllEvents);
    held_->Watch(false);
    if (indicator_->wasCanceled() && !cancelText_.isEmpty()) cancelled_ = true;
}

void Progress::ShowIndicator() {
    auto indicator = std::make_unique<Indicator>(label_, cancelText_, 0, total_ > 0 ? kBarSteps : 0);
    indicator->cancellable = !cancelText_.isEmpty();
    if (indicator->cancellable) {
        indicator->setWindowModality(Qt::ApplicationModal);
    } else {
        // No input reaches the windows before the work ends, so the indicator need not be
        // modal: a modal one would turn away the keyboard the window manager gives a window
        // meanwhile, and the keys would go elsewhere afterwards. The keyboard stays where the
        // user types, and the keys wait there.
        indicator->setCancelButton(nullptr);
        indicator->setAttribute(Qt::WA_ShowWithoutActivating);
        indicator->setWindowFlags(indicator->windowFlags() | Qt::WindowDoesNotAcceptFocus |
                                  Qt::WindowStaysOnTopHint);
    }
    indicator->setWindowTitle(QApplication::applicationDisplayName());
    indicator->setAutoClose(false);
    indicator->setAutoReset(false);
    indicator->setMinimumDuration(0);
    held_ = std::make_unique<HeldEvents>(indicator.get());
    indicator_ = std::move(indicator);
    PlaceDialog(*indicator_);
    indicator_->show();
    QApplication::changeOverrideCursor(Qt::BusyCursor);
}

void ShowProgressByTheClock(bool on) { byTheClock = on; }

int Progress::Permille() const {
    if (total_ == 0) return 0;
    return static_cast<int>(std::min<std::uint64_t>(done_, total_) * kBarSteps / total_);
}

}  // namespace platform
