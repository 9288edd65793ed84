#pragma once

// Lets the function file reach the windows: the view it stores and restores, the caption and
// the function editor's input line. Called once the windows exist.
void InstallFunctionFileRequests();

// Checks the items of a document just read, as Open does after entering its lines again: the
// reference marks and the view mode it was saved with stay, and items that turn valid are
// drawn, a global view scaled to them.
void ValidateReadItems();
