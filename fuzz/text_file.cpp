// The 8-bit text-file reader, with its byte-order marks: whatever a file holds must come
// out as valid UTF-8 the 8-bit file can hold, or be refused, and be split into lines and
// written back unchanged.
#include "platform/text_file.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/string_list.h"
#include "platform/text_codec.h"

namespace {

const std::string& ScratchFile() {
    static const std::string path = [] {
        std::string name = (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : "/tmp") +
                           "/cw_fuzz_text_" + std::to_string(::getpid());
        return name;
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchFile();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::string text;
    try {
        text = platform::ReadTextFile(path);
    } catch (const platform::EFileError&) {
        ::unlink(path.c_str());
        return 0;  // a character the 8-bit files cannot hold
    }
    ::unlink(path.c_str());
    if (platform::Utf8FromCodePoints(platform::CodePoints(text)) != text) __builtin_trap();
    platform::StringList lines;
    lines.SetText(text);
    // What is read, the writer writes back unchanged.
    if (platform::Cp1252ToUtf8(platform::Utf8ToCp1252(lines.Text())) != lines.Text()) __builtin_trap();
    return 0;
}
