// Feeds arbitrary bytes to the .cwf reader: it may refuse them, never crash. Whatever it
// takes must write back to lines that read as the same configuration.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/convert_error.h"
#include "platform/string_list.h"
#include "platform/text_codec.h"
#include "shell/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::StringList lines;
    lines.SetText(platform::Cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (!HasConfigVersion(lines)) return 0;
    TConfiguration configuration;
    try {
        configuration = ParseConfiguration(lines);
    } catch (const platform::EConvertError&) {
        return 0;
    }
    // The main window's stay-on-top line is read but always written "0".
    configuration.main.down = false;
    // A font name is one line of the file: a line end inside it cannot come from a file.
    if (!(ParseConfiguration(ConfigurationLines(configuration)) == configuration)) std::abort();
    return 0;
}
