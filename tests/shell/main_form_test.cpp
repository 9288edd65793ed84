/*
 * Tests the main plot window: its caption and changed mark, the questions asked before New, Close
 * and Open, band zoom, the position readout, picking items by double click, dropped files, bitmap
 * and PDF output, help, and localized menus. MainFormTest sets the plot rectangle to 200 x 200
 * pixels at image offset (10, 10), with world ranges 0 to 200. Pixel (px, py) therefore maps to
 * world (px - 10, 210 - py). MessageLog hooks modal dialogs, records the catalogue number of each
 * message window and records any request to terminate. Both the band and the double click are sent
 * as mouse events to Image1 and read back through the form's ranges and the ItemList flags.
 */
#include "shell/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUrl>

#include "editor/localization.h"
#include "editor/message_window.h"
#include "platform/hooks.h"
#include "shell/readout_format.h"
#include "views/mouse_events.h"
#include "views/plot_window_fixture.h"

namespace {

// The number of each catalogue message shown, answered with a fixed button.
struct MessageLog {
    // Every message window gets the same answer, and a test changes it between calls to walk
    // through the buttons.
    explicit MessageLog(int button = platform::mrOk) : answer(button) {}

    std::vector<int> shown;
    int answer;

    // The catalogue number is the second space-separated word on the first line of the label. A
    // first line of "X 27 ..." records 27.
    platform::Hooks Hooks() {
        return {.modal =
                    [this](QDialog& dialog) {
                        if (auto* message = dynamic_cast<TMeldungsForm*>(&dialog)) {
                            const QString first = message->Label1->text().section('\n', 0, 0);
                            shown.push_back(first.section(' ', 1, 1).toInt());
                        }
                        return answer;
                    },
                .terminate = [this](int) { terminated = true; }};
    }
    bool terminated = false;
};

class MainFormTest : public PlotWindowFixture {
protected:
    void SetUp() override {
        PlotWindowFixture::SetUp();
        // The plot rectangle on the screen, as the layout leaves it.
        form->aRegion = QRegion(QRect(form->Image1->mapToGlobal(QPoint(10, 10)), QSize(200, 200)));
        SetRanges(0, 200, 0, 200);
        form->phimin = 0;
        form->phimax = 200;
    }

    QWidget& image() { return *form->Image1; }

    // A press, one move with the left button held, and a release: the shortest drag that can draw
    // and apply a band.
    void Band(QPoint from, QPoint to) {
        Press(image(), from);
        SendMouse(image(), QEvent::MouseMove, to, Qt::LeftButton);
        Release(image(), to);
    }

    // A shown item whose only samples sit at the pixels.
    void AddItem(std::vector<QPoint> pixels, bool shown = true) {
        auto item = std::make_unique<TFktItem>();
        item->Darstellung = shown;
        item->active = true;
        // Only the screen coordinates ix and iy are set, because picking an item by double click
        // compares pixels.
        PointList list(fty, static_cast<int>(pixels.size()));
        for (int i = 0; i < list.Count(); ++i) {
            list[i].ix = pixels[i].x();
            list[i].iy = pixels[i].y();
        }
        item->FeldListenListem.Add(std::move(list));
        ItemList.Add(std::move(item));
    }
};

TEST_F(MainFormTest, CaptionShowsTheFileAndItsChangedMark) {
    CurrentFileName = "/home/u/A.FX";
    form->SetFileChanged(true);
    // The caption shows the full path, and the changed mark is appended while changes are pending.
    EXPECT_EQ(form->windowTitle(), "CurveWorkshop        /home/u/A.FX (*modified*)");
    form->SetFileChanged(false);
    EXPECT_EQ(form->windowTitle(), "CurveWorkshop        /home/u/A.FX");
    form->Neu1Click();
    // New drops the file name, so the caption shows untitled.
    EXPECT_EQ(form->windowTitle(), "CurveWorkshop         untitled");
    EXPECT_EQ(CurrentFileName, "");
    // The first change of the new document keeps its name.
    form->SetFileChanged(true);
    EXPECT_EQ(form->windowTitle(), "CurveWorkshop         untitled (*modified*)");
}

TEST_F(MainFormTest, NewAsksAboutChangesAndCancelKeepsEverything) {
    CurrentFileName = "/home/u/a.fx";
    AddItem({{1, 1}});
    form->SetFileChanged(true);
    MessageLog log(platform::mrCancel);
    platform::ScopedHooks hooks(log.Hooks());
    form->Neu1Click();
    // Pending changes ask message 100. With Cancel, the mark, the caption and the items all stay.
    EXPECT_EQ(log.shown, std::vector<int>{100});
    EXPECT_TRUE(form->FileChanged());
    EXPECT_EQ(form->windowTitle(), "CurveWorkshop        /home/u/a.fx (*modified*)");
    EXPECT_EQ(ItemList.Count(), 1);

    // Yes saves first; a save that did not happen keeps the document too.
    log.answer = platform::mrYes;
    form->Neu1Click();
    EXPECT_EQ(ItemList.Count(), 1);

    log.answer = platform::mrNo;
    // With No, the items are cleared without saving, the mark goes, and the form is valid again.
    form->Neu1Click();
    EXPECT_EQ(ItemList.Count(), 0);
    EXPECT_FALSE(form->FileChanged());
    EXPECT_TRUE(form->Valid);
}

TEST_F(MainFormTest, ClosingWithChangesAsksAndCancelStays) {
    form->SetFileChanged(true);
    MessageLog log(platform::mrCancel);
    platform::ScopedHooks hooks(log.Hooks());
    // Cancel on message 100 keeps the program running, and No ends it through the terminate hook.
    form->Beenden1Click();
    EXPECT_EQ(log.shown, std::vector<int>{100});
    EXPECT_FALSE(log.terminated);
    log.answer = platform::mrNo;
    form->Beenden1Click();
    EXPECT_TRUE(log.terminated);
}

TEST_F(MainFormTest, CancelledOpenKeepsTheChangedMarkAndReadiness) {
    form->SetFileChanged(true);
    form->Ready = true;
    MessageLog log(platform::mrCancel);
    platform::ScopedHooks hooks(log.Hooks());
    // The open dialog is cancelled, so neither the changed mark nor Ready may be touched.
    platform::TestHooks().openFile = [](auto&&...) { return std::nullopt; };
    form->ffnen1Click();
    EXPECT_TRUE(form->FileChanged());
    EXPECT_TRUE(form->Ready);
}

TEST_F(MainFormTest, BandZoomsFromFivePixelsInBothDirections) {
    // Pixel (px, py) is world (px - 10, 210 - py).
    struct Case {
        QPoint from, to;
        Extended xmin, xmax, ymin, ymax;
    };
    // A drag of 4 pixels in either direction leaves the ranges as they were. The third case covers
    // 5 x 5 pixels, from (50,50) to (55,55), and gives x 40 to 45 and y 155 to 160. Phi follows
    // the x range.
    const Case cases[] = {
        {{50, 50}, {54, 150}, 0, 200, 0, 200},
        {{50, 50}, {150, 54}, 0, 200, 0, 200},
        {{50, 50}, {55, 55}, 40, 45, 155, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.x());
        SetRanges(0, 200, 0, 200);
        form->phimin = 0;
        form->phimax = 200;
        Band(c.from, c.to);
        const Extended ranges[] = {form->phimin, form->phimax, form->xmin,
                                   form->xmax,   form->ymin,   form->ymax};
        const Extended expected[] = {c.xmin, c.xmax, c.xmin, c.xmax, c.ymin, c.ymax};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(ranges[i], expected[i]) << "range " << i;
    }
}

TEST_F(MainFormTest, ReversedBandGivesTheSameRanges) {
    // (30,40) to (130,90) maps to x 20 to 120 and y 120 to 170, whichever corner the drag starts
    // from.
    Band({30, 40}, {130, 90});
    const Extended forward[] = {form->phimin, form->phimax, form->xmin, form->xmax, form->ymin, form->ymax};
    SetRanges(0, 200, 0, 200);
    Band({130, 90}, {30, 40});
    const Extended reversed[] = {form->phimin, form->phimax, form->xmin, form->xmax, form->ymin, form->ymax};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(forward[i], reversed[i]) << i;
    // Pixel (30, 40) is world (20, 170); the band's ranges reach in the grid-settings edits.
    EXPECT_EQ(forward[0], 20);
    EXPECT_EQ(forward[5], 170);
    // The settings edit shows 170, the band's ymax.
    EXPECT_EQ(settings->Edit2->text(), "170");
}

TEST_F(MainFormTest, NoBandWithoutALonePressOfTheLeftButtonNorOnThePolarGrid) {
    // The band needs the left button on the press, so a middle press followed by a release changes
    // nothing.
    SendMouse(image(), QEvent::MouseButtonPress, {30, 40}, Qt::MiddleButton);
    Release(image(), {130, 90});
    EXPECT_EQ(form->xmax, 200);

    SetGrid(gtpolar);
    // On the polar grid a band is neither applied nor drawn, so the pixel at (80,40) stays white.
    Band({30, 40}, {130, 90});
    EXPECT_EQ(form->xmax, 200);
    EXPECT_EQ(At(80, 40), platform::clWhite);
}

TEST_F(MainFormTest, BandIsDrawnWhileTheButtonIsHeldAndGoneAfterwards) {
    Press(image(), {30, 40});
    SendMouse(image(), QEvent::MouseMove, {33, 43}, Qt::LeftButton);
    // Not-xor of the blue band pen over the white plot is blue.
    EXPECT_EQ(At(30, 41), platform::clBlue);
    // The drag is 3 pixels, so the release removes the band and leaves the ranges alone.
    Release(image(), {33, 43});
    EXPECT_FALSE(AnyIn(QRect(28, 38, 8, 8), platform::clBlue));
    EXPECT_EQ(form->xmax, 200);
}

TEST_F(MainFormTest, MoveShowsTheWorldPositionAndOutsideBlanks) {
    Move(image(), {60, 110});
    // Pixel (60,110) reads as world (50, 100) with five decimals.
    EXPECT_EQ(form->lbx2->text(), "(50.00000, 100.00000)     ");
    EXPECT_TRUE(form->Label1->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Label6->isVisibleTo(form.get()));
    // (5,5) lies outside the plot rectangle, so the readout is blanked to 12 spaces.
    Move(image(), {5, 5});
    EXPECT_EQ(form->lbx2->text(), QString(12, ' '));
    form->Image1MouseLeave();
    EXPECT_EQ(form->Label2->text(), QString(63, ' '));
}

TEST_F(MainFormTest, DoubleClickPicksTheNearestShownItemTheFirstOnATie) {
    // Item 0 lies on the cursor but is hidden. Items 1 and 2 each lie 10 pixels away, so the first
    // of them wins the tie.
    AddItem({{100, 100}}, false);
    AddItem({{90, 100}, {300, 300}});
    AddItem({{110, 100}});
    QCursor::setPos(form->Image1->mapToGlobal(QPoint(100, 100)));
    form->Image1DblClick();
    EXPECT_FALSE(ItemList[0]->active);
    EXPECT_TRUE(ItemList[1]->active);
    EXPECT_FALSE(ItemList[2]->active);
    EXPECT_EQ(CurrentItem, ItemList[1].get());

    // With no shown item left, a double click clears every active flag, including the one set by
    // hand.
    ItemList[1]->Darstellung = ItemList[2]->Darstellung = false;
    ItemList[1]->active = true;
    form->Image1DblClick();
    for (const auto& item : ItemList) EXPECT_FALSE(item->active);
}

TEST_F(MainFormTest, RefusedDropsShowTheirMessageAndLoadNothing) {
    MessageLog log;
    platform::ScopedHooks hooks(log.Hooks());
    CurrentFileName = "/home/u/a.fx";
    // Three names, one unknown extension, and two function files give 26, 27 and 28 in turn. None
    // of these drops changes the current file.
    form->DropFiles({"/d/a.fx", "/d/b.cwf", "/d/c.fx"});
    form->DropFiles({"/d/a.txt"});
    form->DropFiles({"/d/a.fx", "/d/b.fx"});
    EXPECT_EQ(log.shown, (std::vector<int>{26, 27, 28}));
    EXPECT_EQ(CurrentFileName, "/home/u/a.fx");
}

// A file manager honours the action the drop takes: a move would take the user's file away.
TEST_F(MainFormTest, DroppedFilesAreTakenAsCopiesWhateverTheSourceProposes) {
    MessageLog log;
    platform::ScopedHooks hooks(log.Hooks());
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/d/a.txt")});
    form->setAcceptDrops(true);  // as init leaves it
    const QPoint at = form->rect().center();
    // Shift asks for a move, and the source allows one.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(enter.proposedAction(), Qt::MoveAction);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(form.get(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(form.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    // The dropped .txt is refused with message 27 after the copy is accepted.
    EXPECT_EQ(log.shown, std::vector<int>{27});
}

TEST_F(MainFormTest, BitmapSavedWithoutExtensionGetsBmp) {
    QTemporaryDir folder;
    const std::string chosen = folder.filePath("plot").toStdString();
    // The chosen name has no extension, and the file is expected as plot.bmp.
    platform::ScopedHooks hooks({.saveFile = [&](auto&&...) { return std::optional(chosen); }});
    form->Panel1->resize(300, 300);
    form->Image1->Canvas().SetPixel(20, 20, platform::clRed);
    form->SaveasBitmap2Click();
    QImage saved(folder.filePath("plot.bmp"), "BMP");
    ASSERT_FALSE(saved.isNull());
    // The saved picture covers the panel, so the image pixel (20,20) lies offset by the image's
    // position within it.
    const QPoint at = form->Image1->pos() + QPoint(20, 20);
    EXPECT_EQ(saved.pixelColor(at), QColor(Qt::red));

    form->CopytoClipboard1->trigger();
    // The clipboard gets the same picture as the file, compared in the file's pixel format.
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(saved.format()), saved);
}

// Reported as every save is, through the menu's guard, leaving no file and no device replaced.
TEST_F(MainFormTest, AFailedBitmapSaveSaysSoAndLeavesNoFile) {
    QTemporaryDir folder;
    const std::string device = folder.filePath("device.bmp").toStdString();
    // The symbolic link points to a device file, so the second case targets something that is not
    // an ordinary file.
    QFile::link("/dev/full", QString::fromStdString(device));
    const struct {
        std::string chosen;
        std::string message;
    } cases[] = {
        {folder.filePath("gone/plot.bmp").toStdString(), "Cannot create file \"" +
                                                             folder.filePath("gone/plot.bmp").toStdString() +
                                                             "\". No such file or directory."},
        {device, "Cannot write file \"" + device + "\". It is not an ordinary file."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> shown;
        platform::ScopedHooks hooks({.message =
                                         [&](const platform::MessageRequest& request) {
                                             shown.push_back(request.text);
                                             return int(platform::mrOk);
                                         },
                                     .saveFile = [&](auto&&...) { return std::optional(c.chosen); }});
        form->SaveasBitmap2->trigger();
        // Each failure gives exactly one message, which names the file and the reason.
        EXPECT_EQ(shown, std::vector<std::string>{c.message});
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("gone")));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(device)).isSymLink());
    // System is included so the link to the device is counted. The link must be the only entry,
    // still a link, and no folder is created.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size(),
              1);
}

TEST_F(MainFormTest, PrintingToAPdfFileGivesOnePageWithThePlotUnblurred) {
    QTemporaryDir folder;
    const QString file = folder.filePath("plot.pdf");
    form->Printer().setOutputFormat(QPrinter::PdfFormat);
    form->Printer().setOutputFileName(file);
    // The print dialog is accepted through the modal hook.
    platform::ScopedHooks hooks({.modal = [](QDialog&) { return int(QDialog::Accepted); }});
    form->Drucken1Click();
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    // "/Type /Page" also matches inside "/Type /Pages", so the difference of the two counts is the
    // number of pages.
    EXPECT_EQ(content.count("/Type /Page") - content.count("/Type /Pages"), 1);
    EXPECT_TRUE(content.contains("/Subtype /Image"));
    // Compressed without loss, not as a JPEG that blurs thin lines.
    EXPECT_FALSE(content.contains("/DCTDecode"));
}

// Where the desktop opens nothing (no browser), a message names what could not be opened.
TEST_F(MainFormTest, HelpOpensTheHelpFileAndKeepsThePlatformsHelpAway) {
    std::vector<std::string> opened, messages;
    platform::ScopedHooks hooks({.message =
                                     [&](const platform::MessageRequest& request) {
                                         messages.push_back(request.text);
                                         return int(platform::mrOk);
                                     },
                                 .shellOpen =
                                     [&](const std::string& target) {
                                         opened.push_back(target);
                                         return false;
                                     }});
    ProgramFolder = "/opt/cw/";
    bool callHelp = true;
    // Hilfe returns false and clears callHelp, so the platform's own help is never called.
    EXPECT_FALSE(form->Hilfe(0, 1, callHelp));
    EXPECT_FALSE(callHelp);
    form->CurveWorkshopOnline1->trigger();
    Language = 1;
    // With Language set to 1 the German help page opens, and its failure message is in German.
    form->Help2->trigger();
    Language = 0;
    const std::vector<std::string> targets{"/opt/cw/Help/CurveWorkshop.html", ProductWebAddress,
                                           "/opt/cw/Help/CurveWorkshop-de.html"};
    // Each open fails through the hook, so every target gets a message of its own.
    EXPECT_EQ(opened, targets);
    EXPECT_EQ(messages, (std::vector<std::string>{"This could not be opened:\n" + targets[0],
                                                  "This could not be opened:\n" + targets[1],
                                                  "Dies ließ sich nicht öffnen:\n" + targets[2]}));
}

TEST_F(MainFormTest, PopupCaptionsFollowTheNavigationMode) {
    for (const bool zoom : {true, false}) {
        ZoomMode = zoom;
        // The captions are set when the popup opens, from ZoomMode.
        emit form->PopupMenu1->aboutToShow();
        EXPECT_EQ(form->UnZoom1->text(), zoom ? "UnZoom" : "Pan to left");
        EXPECT_EQ(form->Zoom1->text(), zoom ? "Zoom" : "Pan to right");
        EXPECT_EQ(form->Switchtozoom1->text(), zoom ? "Zoom Mode" : "Pan Mode");
    }
    // After the loop ZoomMode is false, so this trigger switches to zoom mode and checks the item.
    form->Switchtozoom1->trigger();
    EXPECT_TRUE(ZoomMode);
    EXPECT_TRUE(form->Switchtozoom1->isChecked());
}

TEST_F(MainFormTest, MenusTakeTheirCaptionsFromTheCatalogue) {
    // Language 1 takes the captions from the German catalogue, and 0 sets the English ones back.
    LocalizeComponent(*form, 1);
    EXPECT_EQ(form->Datei1->title(), "&Datei");
    EXPECT_EQ(form->SpeichernAls1->text(), "&Speichern");
    EXPECT_EQ(form->Speichern1->text(), "Speichern &Als");
    EXPECT_EQ(form->SaveasBitmap2->text(), "Speichern als B&itmap");
    EXPECT_EQ(form->Dependencies1->text(), "&Abhängigkeiten");
    EXPECT_EQ(form->FormulaKitInfo1->text(), "Über &TFormulaKit");
    EXPECT_EQ(form->Plotter1->text(), "Plotten");
    LocalizeComponent(*form, 0);
    EXPECT_EQ(form->Help1->title(), "&Help");
    // The catalogue's "-" makes a separator line, drawn without text, in both languages.
    for (const int language : {1, 0}) {
        LocalizeComponent(*form, language);
        int separators = 0;
        // The menus are counted after each language is applied, so a caption of "-" has to turn
        // into a separator in both languages.
        for (const QMenu* menu : form->findChildren<QMenu*>()) {
            for (const QAction* item : menu->actions()) {
                EXPECT_NE(item->text(), "-") << menu->title().toStdString();
                if (item->isSeparator()) ++separators;
            }
        }
        EXPECT_EQ(separators, 5) << language;  // File 2, Help 1, popup 2
    }
}

}  // namespace
