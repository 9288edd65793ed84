#pragma once

#include <QImage>
#include <string>

// The picture of an item's kind: "Y", "R_PHI", "XTYT", "RTPHIT", "FXY" or "FPHIR" (a curve
// on cartesian axes or on a polar grid); an empty image for any other name.
QImage KindPicture(const std::string& name);
