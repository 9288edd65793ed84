#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/colors.h"
#include "platform/string_list.h"

// Program-wide state shared by the windows; the document's lists live with the document.

// Interface language: 0 English, 1 German. English at every start; never stored.
extern std::uint8_t Language;
// The pending catalogue message number; 0 when nothing is pending. A loader or check sets
// it and stops; its caller shows the message.
extern int ErrorNumber;
// Folders end in "/".
extern std::string ProgramFolder;
extern std::string UserDataFolder;
extern std::string CurrentFileName;
extern std::string ConfigFileName;
// The pen-plotter text being built.
extern std::string HpglText;
void AppendHPGL(const std::string& text);
// The file reader has filled the grid-settings window.
extern bool SettingsFormFilled;
// Curve colours for new functions; entry 0 is never handed out.
extern std::array<platform::TColor, 11> DefaultColors;
// "dB" when that axis is a decibel axis, else empty: suffix of the cursor read-out.
extern std::string XUnitText;
extern std::string YUnitText;
// Text shared by the value-table export and the function information.
extern platform::StringList TableLines;

// Before any window exists: ProgramFolder is the program's folder, UserDataFolder the
// per-user data folder, created when missing. Raises platform::EFileError when it
// cannot be created.
void InitGlobals();
