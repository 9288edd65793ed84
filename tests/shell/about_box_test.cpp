/*
 * Tests the fading about box: its title caption and link, font fitting, credits scrolling in on
 * F3, each way of closing it, the modal ShowAbout and info-box entry points, and the donation form
 * page. FadesOutAndFrees drives the fade timer by hand and then flushes deferred deletes to see
 * whether the box freed itself. AboutBoxTest saves GradientFillProc and CreditsOffset in its
 * member initialisers and restores them in its destructor. Links and pages are caught through the
 * shellOpen hook and modal showings through the modal hook.
 */
#include "shell/about_box.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "engine/formula_kit.h"
#include "model/globals.h"
#include "platform/hooks.h"
#include "shell/donation_form.h"
#include "shell/main_form.h"
#include "shell/product_settings.h"
#include "views/gradient_fill.h"
#include "views/mouse_events.h"
#include "views/plot_image.h"

namespace {

// Sends only the key press, synchronously, with no release event.
void PressKey(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

TAboutInfo ProgramInfo() {
    TAboutInfo info;
    info.productname = "CurveWorkshop";
    info.description = "CurveWorkshop is an advanced mathematical function plotter.";
    info.copyright = AboutNoticeText;
    return info;
}

// Runs the fade to its end; false when the box still exists afterwards.
bool FadesOutAndFrees(QPointer<TTMyAbout>& box) {
    // Runs the fade for up to 51 ticks. Deferred deletes are flushed only before the 51st tick: a
    // box already gone then asked to be freed too early. After the last tick a final flush must
    // have freed it, so the box has to survive 50 ticks and ask to be freed by the 51st.
    for (int tick = 0; tick < 51 && box; ++tick) {
        if (tick == 50) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!box) return false;  // freed too early
        }
        box->Timer3Timer();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return box.isNull();
}

class AboutBoxTest : public ::testing::Test {
protected:
    // The members savedFill and savedOffset are initialised before this body runs, so they hold
    // the values from before InitGradientFill.
    AboutBoxTest() {
        InitGradientFill();
        box = new TTMyAbout;
    }
    // A box still alive is hidden and faded out here, so no box outlives its test.
    ~AboutBoxTest() override {
        if (box) {
            box->FormHide();
            FadesOutAndFrees(box);
        }
        CreditsOffset = savedOffset;
        GradientFillProc = savedFill;
    }

    // Reads from the painted picture of Image1, not from the screen.
    QColor PixelAt(QPoint point) const { return box->Image1->Picture().pixelColor(point); }

    TGradientFillProc savedFill = GradientFillProc;
    int savedOffset = CreditsOffset;
    QPointer<TTMyAbout> box;
};

TEST_F(AboutBoxTest, TheTitleIsTheCaptionAndALinkOnlyWithAnAddress) {
    TAboutInfo info = ProgramInfo();
    box->FillInfo(info);
    // The window title is the product name padded by one space on each side; atitle keeps only the
    // trailing space.
    EXPECT_EQ(box->windowTitle(), " CurveWorkshop ");
    EXPECT_EQ(box->atitle, "CurveWorkshop ");
    EXPECT_EQ(box->Copyright->text().toStdString(), AboutNoticeText);
    const QRect title = box->linkrect;
    // The title's link rectangle is centred horizontally, give or take one pixel.
    EXPECT_NEAR(title.center().x(), box->width() / 2, 1);
    // Rounded and see-through at the corners, peach at the top fading to cream at the bottom.
    EXPECT_FALSE(box->mask().contains({0, 0}));
    EXPECT_TRUE(box->mask().contains({box->width() / 2, 1}));
    EXPECT_EQ(PixelAt({box->width() / 2, 0}), QColor(255, 221, 187));
    EXPECT_GE(PixelAt({box->width() / 2, box->height() - 3}).green(), 249);
    EXPECT_EQ(box->Label2->x(), title.left());
    EXPECT_EQ(PixelAt({title.left() + 1, title.top() + 1}), QColor(192, 192, 192));  // the silver frame
    EXPECT_TRUE(box->Label2->text().startsWith("Build: "));

    std::vector<std::string> opened;
    platform::ScopedHooks hooks({.shellOpen = [&](const std::string& target) {
        opened.push_back(target);
        return true;
    }});
    // Without a deeplink the title shows the arrow cursor. Once one is set, the title shows the
    // pointing hand, and a click opens the link through the shellOpen hook.
    box->Image1MouseMove(title.center());
    EXPECT_EQ(box->Image1->cursor().shape(), Qt::ArrowCursor);
    box->deeplink = "https://curveworkshop.example/formulakit";
    box->Image1MouseMove(title.center());
    EXPECT_EQ(box->Image1->cursor().shape(), Qt::PointingHandCursor);
    box->Image1MouseDown(title.center());
    EXPECT_EQ(opened, std::vector<std::string>{"https://curveworkshop.example/formulakit"});
    // A click on the link does not start the fade; a click beside the title does.
    EXPECT_FALSE(box->Timer3->isActive());
}

TEST_F(AboutBoxTest, ALongApplicationNameShrinksUntilItFits) {
    platform::Canvas& canvas = box->Image1->Canvas();
    canvas.Font = {.Name = "Arial"};
    // A short name keeps size 24. For a longer one the result is the largest size that fits: it
    // fits at size and is too wide at size + 1.
    EXPECT_EQ(FittingFontSize(canvas, "Edition for CurveWorkshop", box->width()), 24);
    const std::string longName = "Edition for the CurveWorkshop Laboratory of Applied Mathematics";
    const int size = FittingFontSize(canvas, longName, box->width());
    EXPECT_LT(size, 24);
    EXPECT_LE(canvas.TextWidth(longName), box->width());
    canvas.Font.Size = size + 1;
    EXPECT_GT(canvas.TextWidth(longName), box->width());
}

TEST_F(AboutBoxTest, F3ReplacesTheLegalNoticeByScrollingCredits) {
    box->FillInfo(ProgramInfo());
    EXPECT_TRUE(box->Memo1->isVisibleTo(box));
    EXPECT_FALSE(box->Timer1->isActive());
    PressKey(*box, Qt::Key_F3);
    EXPECT_FALSE(box->Memo1->isVisibleTo(box));
    EXPECT_TRUE(box->Timer1->isActive());

    const int height = box->bitmap.height();
    // The credits bitmap has a fixed height, checked here.
    EXPECT_EQ(height, 143 * 30);
    const QRect memo = box->Memo1->geometry();
    const QImage before = box->Image1->Picture().copy();
    // Inside the memo's rounded corners.
    auto shown = [&](int top, int rows) {
        return box->Image1->Picture().copy(memo.left() + 5, memo.top() + top, 180, rows);
    };
    auto credits = [&](int top, int rows) { return box->bitmap.copy(5, top, 180, rows); };

    // An offset of 0 wraps to the full height. Each later tick lowers it by 1, and the credits
    // shown start at row height - offset.
    CreditsOffset = 0;
    box->Timer1Timer();
    EXPECT_EQ(CreditsOffset, height);
    EXPECT_EQ(shown(5, 100), credits(5, 100));  // the first roles at the top
    box->Timer1Timer();
    EXPECT_EQ(CreditsOffset, height - 1);
    EXPECT_EQ(shown(5, 100), credits(6, 100));  // one row further up

    // After this tick the offset is 60, so the memo shows credits from row height - 60; memo row 5
    // shows row height - 55, and memo row 60 reaches the end and wraps to row 0.
    CreditsOffset = 61;
    box->Timer1Timer();
    EXPECT_EQ(shown(5, 50), credits(height - 55, 50));  // the last roles, then the first again
    EXPECT_EQ(shown(60, 60), credits(0, 60));
    // Painting stays inside the memo: the strip just below it is unchanged.
    const QRect below(memo.left(), memo.bottom() + 1, 195, 20);
    EXPECT_EQ(box->Image1->Picture().copy(below), before.copy(below));
}

TEST_F(AboutBoxTest, EveryWayOfClosingFadesOutAndFreesTheBox) {
    const std::vector<std::pair<const char*, std::function<void(TTMyAbout&)>>> closings = {
        {"Escape", [](TTMyAbout& b) { PressKey(b, Qt::Key_Escape); }},
        {"close picture",
         [](TTMyAbout& b) {
             Press(*b.Image3, {5, 5});
         }},
        {"click beside the title",
         [](TTMyAbout& b) {
             b.Image1MouseDown({20, 300});
         }},
        {"the desktop's close", [](TTMyAbout& b) { b.close(); }},
        {"click on the legal notice",
         [](TTMyAbout& b) { QTest::mouseClick(b.Memo1->viewport(), Qt::LeftButton); }},
        {"click on the description", [](TTMyAbout& b) { QTest::mouseClick(b.Label1, Qt::LeftButton); }},
        {"click on the rights notice", [](TTMyAbout& b) { QTest::mouseClick(b.Copyright, Qt::LeftButton); }},
    };
    for (const auto& [name, close] : closings) {
        // Each closing gets a fresh box; QPointer makes its deletion observable.
        QPointer<TTMyAbout> about = new TTMyAbout;
        about->FillInfo(ProgramInfo());
        close(*about);
        // Every way of closing accepts the dialog, starts the fade timer and leaves no override
        // cursor behind.
        EXPECT_EQ(about->result(), QDialog::Accepted) << name;
        EXPECT_TRUE(about->Timer3->isActive()) << name;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << name;
        EXPECT_TRUE(FadesOutAndFrees(about)) << name;
    }
}

// The modal showing ends with the click; the fade runs on afterwards while the program is
// free again.
TEST_F(AboutBoxTest, ShowAboutReturnsAtOnceAndTheFadeRunsAfterwards) {
    QPointer<TTMyAbout> shown;
    // Runs inside ShowAbout's modal loop: it finds the box as the active modal widget and clicks
    // the description.
    QTimer::singleShot(0, [&] {
        shown = qobject_cast<TTMyAbout*>(QApplication::activeModalWidget());
        if (shown) QTest::mouseClick(shown->Label1, Qt::LeftButton);
    });
    // ShowAbout returns once the click ends the modal loop. The box is hidden and no longer modal,
    // but its fade is still running.
    EXPECT_TRUE(ShowAbout(ProgramInfo()));
    ASSERT_TRUE(shown) << "no modal about box";
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(shown->Timer3->isActive());
    EXPECT_TRUE(FadesOutAndFrees(shown));
}

TEST_F(AboutBoxTest, ShowAboutShowsTheProgramFromTheMainWindowsMenu) {
    TMainForm mainForm;
    QPointer<TTMyAbout> shown;
    platform::ScopedHooks hooks({.modal = [&](QDialog& dialog) {
        shown = qobject_cast<TTMyAbout*>(&dialog);
        EXPECT_EQ(dialog.windowTitle(), " CurveWorkshop ");
        EXPECT_EQ(shown->Label1->text(), "CurveWorkshop is an advanced mathematical function plotter.");
        // Without displaydonatebutton the donation picture stays hidden.
        EXPECT_FALSE(shown->Image4->isVisibleTo(shown));
        PressKey(dialog, Qt::Key_Escape);
        return int(platform::mrOk);
    }});
    mainForm.About1->trigger();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(FadesOutAndFrees(shown));
}

TEST_F(AboutBoxTest, TheParserComponentsInfoBoxOffersTheDonation) {
    // Installs the info box that TFormulaKit::ShowInfo below shows through the same about box,
    // with the donation picture and the version visible.
    InstallFormulaKitInfoBox();
    QPointer<TTMyAbout> shown;
    platform::ScopedHooks hooks({.modal = [&](QDialog& dialog) {
        shown = qobject_cast<TTMyAbout*>(&dialog);
        EXPECT_EQ(dialog.windowTitle(), " TFormulaKit ");
        EXPECT_EQ(shown->Label2->text(), "Version: 7.3");
        EXPECT_EQ(shown->atitle, "TFormulaKit Edition for CurveWorkshop");
        EXPECT_TRUE(shown->Image4->isVisibleTo(shown));
        EXPECT_EQ(shown->Image4->toolTip(),
                  "Support the further development and maintenance of TFormulaKit by making a donation.");
        EXPECT_TRUE(shown->Memo1->isVisibleTo(shown));
        return int(platform::mrOk);
    }});
    EXPECT_TRUE(TFormulaKit().ShowInfo());
    ASSERT_TRUE(shown);
    EXPECT_TRUE(FadesOutAndFrees(shown));
}

TEST(DonationForm, EncodesTheFieldsAsAFormDoes) {
    const struct {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"TFormulaKit Edition for CurveWorkshop", "TFormulaKit+Edition+for+CurveWorkshop"},
        {"az09@!$'()*-._", "az09@!$'()*-._"},
        {"a&b=c%d/e+f\r\n", "a%26b%3dc%25d%2fe%2bf%0d%0a"},
        {"\xc3\xa4", "%c3%a4"},
    };
    // Spaces become '+' and the letters, digits and @!$'()*-._ stay as they are. All other bytes,
    // including each byte of UTF-8 text, become '%' and two lowercase hex digits.
    for (const auto& c : cases) EXPECT_EQ(FormUrlEncode(c.text), c.encoded) << c.text;

    // The trailing space of the title becomes a '+' at the end of item_name.
    const DonationRequest request = MakeDonationRequest("CurveWorkshop ");
    EXPECT_EQ(request.url, DonationUrl);
    EXPECT_EQ(request.body, "cmd=_s-xclick&hosted_button_id=" + std::string(DonationButtonId) +
                                "&item_name=CurveWorkshop+");
    EXPECT_EQ(request.headers, "Content-Type: application/x-www-form-urlencoded\r\n");
}

TEST(DonationForm, ThePageHoldsTheFormForTheBrowser) {
    // The page HTML-escapes the action URL and turns each body field into a hidden input, with its
    // value percent-decoded and then HTML-escaped.
    const std::string page = DonationPage({.url = "https://pay.example.org/?a=1&b=2",
                                           .body = "cmd=_s-xclick&item_name=%22Fit%22+%3c%26%3e+Co",
                                           .headers = "Content-Type: application/x-www-form-urlencoded\r\n"});
    for (const char* line : {
             "<form method=\"post\" action=\"https://pay.example.org/?a=1&amp;b=2\" "
             "enctype=\"application/x-www-form-urlencoded\" accept-charset=\"utf-8\">\n",
             "<input type=\"hidden\" name=\"cmd\" value=\"_s-xclick\">\n",
             "<input type=\"hidden\" name=\"item_name\" value=\"&quot;Fit&quot; &lt;&amp;&gt; Co\">\n",
         })
        EXPECT_NE(page.find(line), std::string::npos) << line;
}

TEST_F(AboutBoxTest, TheDonationButtonOpensThePageInTheBrowser) {
    QTemporaryDir folder;
    const std::string savedFolder = UserDataFolder;
    // The page is written into a temporary folder. The folder setting is restored right after the
    // press, before any ASSERT could leave the test with it still changed.
    UserDataFolder = folder.path().toStdString() + "/";
    std::vector<std::string> opened;
    platform::ScopedHooks hooks({.shellOpen = [&](const std::string& target) {
        opened.push_back(target);
        return true;
    }});
    TAboutInfo info = ProgramInfo();
    info.displaydonatebutton = true;
    box->FillInfo(info);
    Press(*box->Image4, {5, 5});
    const std::string page = UserDataFolder + "donation.html";
    UserDataFolder = savedFolder;
    ASSERT_EQ(opened, std::vector<std::string>{page});
    QFile file(QString::fromStdString(page));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), DonationPage(MakeDonationRequest("CurveWorkshop ")));
}

}  // namespace
