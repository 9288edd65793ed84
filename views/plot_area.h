#pragma once

class TGenericForm;

// The plot area's bands and size, as the layout step of a plot window sets them.
struct PlotArea {
    int widthY;
    int ixpxl;
    int iypxl;
    bool operator==(const PlotArea&) const = default;
};

// The area FormResize lays out for the window now: from its shown y labels' widths and its
// panel's size.
PlotArea AreaToLayOut(TGenericForm& window, bool overview);
// Whether FormResize would leave the window's plot area and image as they stand.
bool KeepsItsLayout(TGenericForm& window);
// How often the window's curves were drawn into its image.
long CurveDrawings(const TGenericForm& window);
