// Feeds arbitrary bytes to the .fx reader. It may refuse them, never crash. What it takes
// holds no more than a document may; while it reads it holds no more memory than the
// samples of what it took and a small working set; and what it took, saved again, reads
// back to the same document.
#include "model/function_file.h"

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/document_bounds.h"
#include "model/globals.h"
#include "model/window_requests.h"
#include "platform/string_list.h"
#include "platform/text_codec.h"

namespace {

// The most bytes held at once while the meter runs.
std::atomic<bool> metering{false};
std::atomic<long long> held{0};
std::atomic<long long> peak{0};

void OnMalloc(const volatile void* block, std::size_t) {
    if (!metering) return;
    const long long now = held += static_cast<long long>(__sanitizer_get_allocated_size(block));
    long long high = peak;
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
}

void OnFree(const volatile void* block) {
    if (metering && __sanitizer_get_ownership(block))
        held -= static_cast<long long>(__sanitizer_get_allocated_size(block));
}

std::string ScratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() /
            ("function_file_fuzz_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

void WriteBytes(const std::string& path, std::string_view bytes) {
    // A new file each time: cutting a written one makes the file system wait for the disk.
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The document as the writer puts it, with the view the reader handed over. The parser
// indexes only say where the parsers rebuilt after reading stand, so they are left out.
std::vector<std::string> WrittenDocument(const DocumentView& view) {
    for (const auto& f : FunctionList) f->Parser_Index = 0;
    DropUnusedParameters();
    platform::StringList lines;
    WriteFunctionFileLines(lines, view);
    return lines.Lines();
}

void ResetDocument() {
    ClearDocument();
    ErrorNumber = 0;
}

// What the document's samples take: every point list of every item.
long long SampleBytes() {
    long long bytes = 0;
    for (const auto& item : ItemList) {
        const long long lists = item->FeldListenListem.Count() + item->FeldListenListep.Count();
        bytes += lists * item->n() * static_cast<long long>(sizeof(TFeldftxtyt));
    }
    return bytes;
}

void CheckBounds() {
    long long document = 0;
    for (const auto& item : ItemList) {
        const long long samples = static_cast<long long>(item->FeldListenListem.Count()) * item->n();
        if (item->n() > kMaxCurveSamples || samples > kMaxItemSamples) __builtin_trap();
        document += samples;
    }
    if (document > kMaxDocumentSamples) __builtin_trap();
    for (int i = 0; i < ParameterList.Count(); ++i) {
        const TParameterItem& p = *ParameterList[i];
        if (p.WerteList().Count() > kMaxParameterValues ||
            p.ParameterAnzahlbetweenStartStop() > kMaxParameterValues)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    static const std::string input = ScratchFile("in.fx");
    static const std::string saved = ScratchFile("saved.fx");
    static DocumentView readView;
    WindowRequests& requests = InstalledWindowRequests();
    requests.showDocumentView = [](const DocumentView& view) { readView = view; };

    WriteBytes(input, std::string_view(reinterpret_cast<const char*>(data), size));
    held = 0;
    peak = 0;
    metering = hooked;
    bool accepted = true;
    try {
        loadfunctionfile(input);
    } catch (const std::exception&) {
        accepted = false;
    }
    metering = false;
    // A small working set for the lines read and the parsers, and the samples taken.
    const long long allowed =
        (64LL << 20) + 64LL * static_cast<long long>(size) + (accepted ? SampleBytes() : 0);
    if (peak > allowed) __builtin_trap();

    if (accepted) {
        CheckBounds();
        const std::vector<std::string> first = WrittenDocument(readView);
        std::string text;
        for (const std::string& line : first) text += line + "\r\n";
        // The text as read: what the reader took, the 8-bit file must hold unchanged.
        if (platform::FirstCharacterOutsideCp1252(text)) __builtin_trap();
        WriteBytes(saved, platform::Utf8ToCp1252(text));
        ResetDocument();
        try {
            loadfunctionfile(saved);
        } catch (const std::exception&) {
            __builtin_trap();
        }
        if (ErrorNumber != 0 || WrittenDocument(readView) != first) __builtin_trap();
    }
    ResetDocument();
    return 0;
}
