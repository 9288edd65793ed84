#pragma once

#include <QString>

class QImage;
class QPaintDevice;

// The bitmap on one page below the title line, as large as the page allows with the
// bitmap's aspect ratio. False when the device would not start the job.
bool PrintBitmapOn(QPaintDevice& page, const QImage& bitmap, const QString& title);
