#pragma once

class PointList;
class TGenericForm;

// The pen-plotter text of the main window goes into HpglText: TGenericForm::plottostring
// writes the whole of it, GridToHPGL the part for the main window's grid picture.
void GridToHPGL();

// One point list of the window's curves, mapped to its pixels, as pen strokes.
void AppendCurveHPGL(const PointList& list, const TGenericForm& window);
