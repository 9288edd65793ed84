#pragma once

#include "shell/config_file.h"

// The layout the program delivers for a screen: the main window over the function editor on
// the left, the overview over the legend on the right, grid settings and dependency tree
// placed but closed. Bounds are frames, so the shown windows tile the screen without
// overlapping; the configuration records the screen it was made for.
TConfiguration DefaultLayout(int screenWidth, int screenHeight);
