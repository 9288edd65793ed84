#pragma once

// The pen-plotter text of the main window goes into HpglText: TGenericForm::plottostring
// writes the whole of it, GridToHPGL the part for the main window's grid picture.
void GridToHPGL();
