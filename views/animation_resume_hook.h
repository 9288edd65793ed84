#pragma once

#include <QObject>
#include <functional>

class QTimer;

// What the plot windows use of the animation window: its step timer and its play-right
// command. The animation window sets both when it is created; while it does not exist the
// timer is null.
extern QTimer* AnimationTimer;
extern std::function<void()> AnimationPlayRight;

// The installed resume hook, null when none is installed.
extern QObject* MouseHookHandle;

// Watches every event of the application while an animation was stopped by a redraw; the
// next release of the left button anywhere removes it and restarts the animation.
class AnimationResumeHook : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs the hook when the animation runs and none is installed yet.
void ArmAnimationResumeHook();
// Removes the hook when one is installed: the animation it would restart has ended.
void DisarmAnimationResumeHook();
// Stops the animation timer, when the animation window exists.
void StopAnimationTimer();
