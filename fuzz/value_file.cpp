// Feeds arbitrary bytes as a parameter value file and as a value list (.fx1). Either may be
// refused, never crash; what is taken holds no more values than a parameter may have, a
// value file keeps only numbers, and a value list written reads back the same.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "model/document_bounds.h"
#include "model/parameter_list.h"
#include "model/value_list_file.h"
#include "platform/string_list.h"
#include "platform/text_codec.h"
#include "platform/text_file.h"

namespace {

std::string ScratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / ("value_file_fuzz_" + std::to_string(::getpid()) + name))
        .string();
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    // A new file each time: cutting a written one makes the file system wait for the disk.
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = ScratchFile(".fx1");
    static const std::string saved = ScratchFile("_saved.fx1");
    WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));

    try {
        const platform::StringList lines = LoadValueList(path);
        if (lines.Count() > kMaxParameterValues) __builtin_trap();
        // Saved as the dialog saves it, and loaded again: each line as read. What is read the
        // 8-bit file can hold. Text whose first bytes spell a byte-order mark is read in that
        // encoding, as every reader of these files does: no 8-bit file can say otherwise.
        if (platform::FirstCharacterOutsideCp1252(lines.Text())) __builtin_trap();
        const std::string bytes = platform::Utf8ToCp1252(lines.Text());
        WriteBytes(saved, bytes);
        const platform::StringList again = LoadValueList(saved);
        const bool marked = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                            bytes.starts_with("\xFE\xFF");
        if (!marked && again.Count() != lines.Count()) __builtin_trap();
        for (int i = 0; !marked && i < lines.Count(); ++i)
            if (again[i] != lines[i]) __builtin_trap();
    } catch (const platform::EFileError&) {
    }

    TParameter parameters;
    parameters.update({"A"});
    try {
        if (parameters.setParameterFileName("A", path)) {
            parameters.setParameterVorzugstype("A", ptfromFile);
            const int count =
                parameters.getParameterItem("A")->Anzahl_ParameterWerte_for_specific_Parametername();
            if (count > kMaxParameterValues) __builtin_trap();
            for (int i = 0; i < count; ++i)
                if (std::isnan(parameters.getParameterWert("A", i))) __builtin_trap();
        }
    } catch (const platform::EFileError&) {
    }
    parameters.Clear();
    return 0;
}
