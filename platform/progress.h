#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/work_steps.h"

class QProgressDialog;

namespace platform {

class HeldEvents;

// Long work on the window's thread. While it lives the cursor is busy. Once the work has taken
// about half a second, an indicator shows how far it got, with Cancel where the work may be
// dropped (cancel text given), and the windows go on repainting. No other command starts
// meanwhile: the keys and clicks of work that cannot be cancelled wait until it ends, and an
// indicator with Cancel is modal. The timers and resizes of the other windows wait as well,
// and their windows stay open. Work started inside other work counts as part of it. The work's loops report
// through platform/work_steps.h; a cancelled step raises EWorkCancelled there.
class Progress : private WorkShown {
public:
    Progress(QString label, QString cancelText);
    ~Progress() override;
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

private:
    void Steps(std::uint64_t total) override;
    void StepsDone(std::uint64_t count) override;
    void EndCancellable() override;
    void AskTest();
    void LookAtTheClock();
    void Look();
    void ShowIndicator();
    int Permille() const;

    bool outermost_;
    QString label_;
    QString cancelText_;
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;
    bool cancelled_ = false;
    QElapsedTimer clock_;
    qint64 lastLook_ = 0;
    std::unique_ptr<QProgressDialog> indicator_;
    std::unique_ptr<HeldEvents> held_;
};

// Whether the indicator comes by the clock (the program) or only when a test's progress hook
// asks for it: tests never depend on how fast the machine is.
void ShowProgressByTheClock(bool byTheClock);

}  // namespace platform
