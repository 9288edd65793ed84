#pragma once

class PointList;
class TGenericForm;

// The window's plot as pen-plotter text in HpglText: header with the pen settings,
// scaling, frame, curves, grid lines with their labels, end. Called for the main window.
void plottostring(TGenericForm& window);

// The part of the plot text for the main window's grid picture.
void GridToHPGL();

// One point list of the window's curves, mapped to its pixels, as pen strokes.
void AppendCurveHPGL(const PointList& list, const TGenericForm& window);
