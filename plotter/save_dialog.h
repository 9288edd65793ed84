#pragma once

#include <optional>
#include <string>

// A file dialog for saving, set up once and shown on demand. The filter is written as
// "Description|pattern|Description|pattern"; a name chosen without an extension gets
// DefaultExt, and an existing file is only replaced after the user agreed.
struct TSaveDialog {
    std::string DefaultExt;
    std::string Filter;

    // The chosen file; nothing when cancelled.
    std::optional<std::string> Execute() const;
};
