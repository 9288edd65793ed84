#pragma once

#include <QDialog>
#include <QImage>
#include <QRect>
#include <memory>
#include <string>

class QLabel;
class QPlainTextEdit;
class QTimer;
class TImage;
namespace platform {
class Canvas;
}

// What the about box shows.
struct TAboutInfo {
    std::string productname;      // the title, drawn large
    std::string applicationname;  // the line under the title
    std::string description;
    std::string copyright;
    QImage picture;            // drawn at the top right; none when null
    std::string version;       // empty keeps the build text
    bool showauthors = false;  // the credits scroll from the start
    bool showsolutions = false;
    std::string deeplink;  // opened by a click on the title; empty for none
    bool displaydonatebutton = false;
    bool multilang = false;  // translate the box before filling it
};

// The scroll position of the credits; it carries over from one showing to the next.
extern int CreditsOffset;

// The largest point size, from 24 down, at which text is no wider than width.
int FittingFontSize(platform::Canvas& canvas, const std::string& text, int width);

// The about box: a borderless, rounded, gradient-filled window with the title as a link, the
// legal notice or the scrolling credits, links and the donation button. It fades out when
// closed and frees itself.
class TTMyAbout : public QDialog {
    Q_OBJECT

public:
    explicit TTMyAbout(QWidget* parent = nullptr);
    ~TTMyAbout() override;

    TImage* Image1;  // the drawing surface, the whole window
    QLabel* Image2;  // the logo
    QLabel* Label2;  // the build or version
    QLabel* Label3;  // the makers' web address
    QLabel* Label4;  // their mail address
    QLabel* Label1;  // the description
    QLabel* Copyright;
    QPlainTextEdit* Memo1;  // the legal notice
    QLabel* Label6;         // "Show Authors", never shown
    QLabel* Label5;         // solutions
    QLabel* Image3;         // close
    QLabel* Image4;         // donation
    QLabel* Image5;         // feedback
    QTimer* Timer1;         // the credits
    QTimer* Timer3;         // the fade-out

    QImage bitmap;  // the credits, rendered once
    std::string deeplink;
    QRect linkrect;  // the drawn title
    std::string atitle;

    void FillInfo(const TAboutInfo& info);

    void FormShow();
    void FormHide();
    void FormClose();
    void FormKeyDown(int key);
    void Image1MouseDown(QPoint point);
    void Image1MouseMove(QPoint point);
    void Label3Click(QLabel& label);
    void Label6Click();
    void Image4Click();
    void Image5Click();
    void Timer1Timer();
    void Timer3Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The clicks on the links, pictures and texts.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void DrawTitle(bool hot);
    QRect MemoRect() const;

    std::string title_;  // the title as drawn: the product name between blanks
    bool hiding_ = false;
    int alpha_ = 255;
    std::unique_ptr<QLabel> fade_;  // the box's picture while it fades out
};

// Shows the about box modally; true when it closed with OK, which it always does.
bool ShowAbout(TAboutInfo info);

// The about box of the program itself.
bool ShowProgramAbout();

// Lets the parser component show its info box through the about box.
void InstallFormulaKitInfoBox();
