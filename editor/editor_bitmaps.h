#pragma once

#include <QImage>
#include <map>
#include <string>

// The function editor's pictures by name, shared with the legend and the curve-style dialog:
// the item states ("CHECKED", "NOCHECKED", "FORBIDDEN", "REF", "REF_X", "BLANK", "PFEIL",
// "PFEIL_X"), the item kinds on cartesian grids ("Y", "XTYT", "FXY") and on the polar grid
// ("R_PHI", "RTPHIT", "FPHIR"), and "ROTATE", "ROTATE90".
extern std::map<std::string, QImage> EditorBitmaps;

// Draws every picture; all but the check marks and the rotations take the row height.
void LoadEditorBitmaps(int rowHeight);
void FreeEditorBitmaps();
// The picture of that name; an empty image while the pictures are not loaded.
const QImage& EditorBitmap(const std::string& name);
