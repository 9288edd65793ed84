/*
 * Holds the globals shared with the animation window and a one-shot, application-wide mouse
 * filter. Arming installs the filter only while the step timer runs, and the first left-button
 * release removes it and calls the play-right command.
 */
#include "views/animation_resume_hook.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <utility>

QTimer* AnimationTimer = nullptr;
std::function<void()> AnimationPlayRight;
QObject* MouseHookHandle = nullptr;

bool AnimationResumeHook::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        qApp->removeEventFilter(this);
        MouseHookHandle = nullptr;
        // The deletion is deferred because this object is still inside its own eventFilter call;
        // the handle was cleared first so Disarm cannot delete it a second time.
        deleteLater();
        if (AnimationPlayRight) AnimationPlayRight();
    }
    return false;  // the event goes on to its target
}

void ArmAnimationResumeHook() {
    if (AnimationTimer == nullptr || MouseHookHandle != nullptr || !AnimationTimer->isActive()) return;
    auto* hook = new AnimationResumeHook(qApp);
    qApp->installEventFilter(hook);
    MouseHookHandle = hook;
}

void DisarmAnimationResumeHook() {
    if (MouseHookHandle == nullptr) return;
    qApp->removeEventFilter(MouseHookHandle);
    delete std::exchange(MouseHookHandle, nullptr);
}

void StopAnimationTimer() {
    if (AnimationTimer) AnimationTimer->stop();
}
