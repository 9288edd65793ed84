#include "shell/plot_export.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>
#include <string>
#include <string_view>

#include "editor/localization.h"
#include "platform/dialogs.h"
#include "platform/text_file.h"
#include "shell/main_form.h"
#include "shell/settings_form.h"
#include "views/plot_image.h"

namespace {

// Integer multiply-divide, rounded.
int MulDiv(int a, int b, int c) {
    return static_cast<int>((static_cast<long long>(a) * b * 2 + c) / (2LL * c));
}

void WriteBytes(const QByteArray& bytes, const std::string& fileName) {
    platform::WriteFileBytes(fileName,
                             std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Through the program's one file writer, so a failed save says so and leaves no broken file.
void SaveBitmap(const QImage& bitmap, const std::string& fileName) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !bitmap.save(&buffer, "BMP"))
        throw platform::EFileError("Cannot write file \"" + fileName + "\". The picture cannot be stored.");
    WriteBytes(bytes, fileName);
}

// Printing to a file makes the page in memory, laid out as the printer's, and saves it
// through the one writer as a bitmap is saved: a full disk, a device or a pipe then leave the
// old file whole and say so, instead of the printer truncating the file or waiting on a pipe.
bool PrintToFile(const QPrinter& printer, const QImage& bitmap, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    {
        QPdfWriter page(&buffer);
        page.setPageLayout(printer.pageLayout());
        page.setResolution(printer.resolution());
        page.setTitle(title);
        page.setCreator(title);
        if (!PrintBitmapOn(page, bitmap, title)) return false;
    }
    WriteBytes(bytes, printer.outputFileName().toStdString());
    return true;
}

}  // namespace

bool PrintBitmapOn(QPaintDevice& page, const QImage& bitmap, const QString& title) {
    QPainter painter;
    if (!painter.begin(&page)) return false;
    // A PDF would otherwise hold the plot as a JPEG, which blurs thin lines.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setFont(QFont("Arial", 8));
    const QFontMetrics metrics(painter.font(), &page);
    painter.drawText(QPoint(100, metrics.ascent()), title);
    const int t = metrics.height() * 4 / 3;
    int W = page.width();
    int H = page.height() - t;
    if (static_cast<long long>(bitmap.width()) * H > static_cast<long long>(bitmap.height()) * W)
        H = MulDiv(W, bitmap.height(), bitmap.width());
    else
        W = MulDiv(H, bitmap.width(), bitmap.height());
    painter.drawImage(QRect(0, t, W, H), bitmap);
    return painter.end();
}

QPrinter& TMainForm::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TMainForm::ExportImage(QObject* Sender) {
    QSize size = Panel1->size();
    if (GridTypeRow(CurrentGridId()).polar)
        size = QSize(Image1->width() + ixoff + 4, Image1->height() + iyoff + 4);
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    {
        QPainter painter(&bitmap);
        painter.drawImage(Image1->pos(), Image1->Picture());
    }
    if (Sender == SaveasBitmap2) {
        SaveBitmap(bitmap, bitmapFileName_);
    } else if (Sender == CopytoClipboard1) {
        QApplication::clipboard()->setImage(bitmap);
    } else if (Sender == Drucken1) {
        PrintBitmap(bitmap, QApplication::applicationName().toStdString());
    }
}

bool TMainForm::PrintBitmap(const QImage& bitmap, const std::string& title) {
    QPrinter& printer = Printer();
    const bool printed = printer.outputFileName().isEmpty()
                             ? PrintBitmapOn(printer, bitmap, QString::fromStdString(title))
                             : PrintToFile(printer, bitmap, QString::fromStdString(title));
    if (!printed)
        throw std::runtime_error("The printer could not start the print job");
    return true;
}

void TMainForm::SaveasBitmap2Click() {
    const auto chosen =
        platform::PromptSaveFile(UntaggedCaption(std::string("Save as Bitmap")),
                                 UntaggedCaption(std::string("Bitmap|*.bmp|All|*.*")), "", "bmp");
    if (!chosen) return;
    bitmapFileName_ = *chosen;
    ExportImage(SaveasBitmap2);
}

void TMainForm::Drucken1Click() {
    QPrintDialog PrintDialog1(&Printer(), this);
    PrintDialog1.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintSelection);
    if (platform::ExecModal(PrintDialog1) != QDialog::Accepted) return;
    ExportImage(Drucken1);
}
