#pragma once

#include <QWidget>

#include "model/plot_item.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class TArrowButton;

// Moves an item's frame one step in its direction. Past either end it turns back with YoYo,
// so the end frame shows twice, and wraps around without.
void NextAnimationFrame(int& index, AnimationDirection& direction, int count, bool yoyo);

// The animation window: shows each animated family of the main window one member at a time,
// forwards, backwards, to and fro or step by step, drawing only the changing frame.
class TAnimateForm : public QWidget {
    Q_OBJECT

public:
    explicit TAnimateForm(QWidget* parent = nullptr);
    ~TAnimateForm() override;

    TArrowButton* AniPlayleft_btn;
    QPushButton* AniStop_btn;
    TArrowButton* AniPlayright_btn;
    QCheckBox* AniYoYoCheckBox;
    QLabel* Speedlb;
    QSlider* AniTrackBar_Speed;
    QLabel* Label1;        // "Single Step"
    QPushButton* Button1;  // "<"
    QPushButton* Button2;  // ">"
    QPushButton* CloseButton;
    QTimer* AnimateTimer;

    // The grid, labels and still curves once, then frame 0 of every animated item.
    void Animateprepare(AnimationDirection dir);

    void AniPlayleft_btnClick();
    void AniPlayright_btnClick();
    void AniStop_btnClick();
    // One step of every animated item; a single-step button as Sender sets their direction.
    void AnimateTimerTimer(QObject* Sender);
    void AniTrackBar_SpeedChange();
    void Button1Click(QObject* Sender);
    void CloseButtonClick();
    // Stops and hides the window and gives the editor back, drawing nothing: the document
    // it animated is gone.
    void EndAnimation();
    void FormShow();
    void FormClose();

protected:
    // Placed when shown, as the main window may have moved.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void RedrawStillPicture();
    void PlaceClearOfTheMenus();
};

// The animation window, null while it does not exist.
extern TAnimateForm* AnimateForm;
