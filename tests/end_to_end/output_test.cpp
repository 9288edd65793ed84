// The plot leaves the program as a bitmap, a printed page and HP-GL for a pen plotter.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include "model/document.h"
#include "plotter/com_port.h"
#include "plotter/comm_settings_form.h"
#include "plotter/plotter_form.h"
#include "plotter/plotter_settings_form.h"
#include "program_fixture.h"
#include "shell/main_form.h"
#include "views/plot_image.h"

namespace {

class OutputTest : public ProgramTest {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
};

TEST_F(OutputTest, BitmapHoldsThePlotAsShown) {
    saveNames.push_back(InHome("plot"));
    Main().SaveasBitmap2->trigger();
    Settle();
    const QImage bitmap(QString::fromStdString(InHome("plot.bmp")), "BMP");
    ASSERT_FALSE(bitmap.isNull()) << "no plot.bmp";
    const QImage& picture = Main().Image1->Picture();
    const QPoint at = Main().Image1->pos();
    ASSERT_GE(bitmap.width(), at.x() + picture.width());
    ASSERT_GE(bitmap.height(), at.y() + picture.height());
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            differing += bitmap.pixel(at.x() + x, at.y() + y) != picture.pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(OutputTest, PrintsToAPdfFile) {
    const QString pdf = QString::fromStdString(InHome("plot.pdf"));
    dialogs.push_back([&pdf](QDialog& dialog) {
        // The user picks printing to a file in the print dialog.
        QPrinter& printer = *dynamic_cast<QPrintDialog&>(dialog).printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    Main().Drucken1->trigger();
    Settle();
    EXPECT_TRUE(dialogs.empty()) << "no print dialog";
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no plot.pdf";
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.startsWith("%PDF-"));
    // The plot goes in as an image, so the page is far larger than an empty one.
    EXPECT_GT(content.size(), 20000);
    EXPECT_TRUE(shown.empty()) << shown.front();
}

// Debian's hp2xx reads the plot file on its own and knows every instruction but the pen
// force and acceleration, which only a pen plotter has.
TEST_F(OutputTest, HpglFileIsReadByAnIndependentReader) {
    const QString reader = QStandardPaths::findExecutable("hp2xx");
    ASSERT_FALSE(reader.isEmpty()) << "hp2xx is not installed (scripts/setup installs it)";
    Main().Plotter1->trigger();
    Settle();
    TPlotterForm& plotter = *program.windows->plotterForm;
    ASSERT_TRUE(plotter.isVisible());
    // Through the plotter's settings and back.
    QTest::mouseClick(plotter.Button1, Qt::LeftButton);
    EXPECT_TRUE(program.windows->plotterSettingsForm->isVisible());
    Main().Plotter1->trigger();
    Settle();
    ASSERT_TRUE(plotter.isVisible());
    const std::string plot = InHome("plot.plt");
    saveNames.push_back(plot);
    QTest::mouseClick(plotter.plottofile, Qt::LeftButton);
    Settle();
    EXPECT_FALSE(plotter.isVisible());

    const QString picture = QString::fromStdString(InHome("plot.png"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(reader, {"-m", "png", "-f", picture, QString::fromStdString(plot)});
    ASSERT_TRUE(process.waitForFinished(30000));
    const std::string report = QString::fromLocal8Bit(process.readAll()).toStdString();
    EXPECT_EQ(process.exitCode(), 0) << report;
    EXPECT_NE(report.find("HPGL command(s) ignored: 2"), std::string::npos) << report;
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 2000);
}

// The plotter window's ComPort Settings opens the port's settings: OK keeps a choice,
// Cancel drops it.
TEST_F(OutputTest, PortSettingsKeepAChoiceOnlyOnOk) {
    Main().Plotter1->trigger();
    Settle();
    TPlotterForm& plotter = *program.windows->plotterForm;
    const TBaudRate before = plotter.ComPort1->BaudRate();
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        bool opened = false;
        dialogs.push_back([&](QDialog& dialog) {
            auto& settings = dynamic_cast<TCommFrm&>(dialog);
            opened = true;
            settings.show();
            EXPECT_EQ(settings.ComboBox2->currentIndex(), before);
            settings.ComboBox2->setCurrentIndex(before + 1);
            settings.setResult(0);
            QTest::mouseClick(ok ? settings.Button1 : settings.Button2, Qt::LeftButton);
            EXPECT_FALSE(settings.isVisible());
            return settings.result();
        });
        QTest::mouseClick(plotter.Plottersettings, Qt::LeftButton);
        Settle();
        ASSERT_TRUE(opened) << "no port settings";
        EXPECT_EQ(plotter.ComPort1->BaudRate(), ok ? before + 1 : before);
    }
}

}  // namespace
