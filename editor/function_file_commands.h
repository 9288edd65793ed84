#pragma once

// Lets the function file reach the windows: the view it stores and restores, the caption and
// the function editor's input line. Called once the windows exist.
void InstallFunctionFileRequests();
