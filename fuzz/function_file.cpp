#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/document.h"
#include "model/function_file.h"
#include "model/globals.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("function_file_fuzz_" + std::to_string(::getpid()) + ".fx"))
            .string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        loadfunctionfile(path);
    } catch (const std::exception&) {
    }
    ParserList.Clear();
    CurrentParser = nullptr;
    CurrentParser2 = nullptr;
    ItemList.Clear();
    CurrentItem = nullptr;
    FunctionList.Clear();
    ParameterList.Clear();
    RecursionDepth = 0;
    ErrorNumber = 0;
    return 0;
}
