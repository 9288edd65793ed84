// The layers of the source tree: every #include "folder/..." runs down the table of folders,
// and no folders reach one another in a circle. The check reads the sources themselves, so it
// lives with the tests that build first and need no Qt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each folder may include, bottom up. The plotter's windows are localised like every
// window, by the editor's LocalizeComponent; the editor never reaches the plotter, which the
// circle check below keeps so.
const std::map<std::string, std::set<std::string>> kMayUse = {
    {"platform", {}},
    {"engine", {"platform"}},
    {"model", {"engine", "platform"}},
    {"views", {"model", "engine", "platform"}},
    {"editor", {"views", "model", "engine", "platform"}},
    {"plotter", {"editor", "views", "model", "platform"}},
    {"shell", {"plotter", "editor", "views", "model", "engine", "platform"}},
    {"app", {"shell", "plotter", "editor", "views", "model", "engine", "platform"}},
    // The generator of the delivered configurations lays the windows out.
    {"resources", {"shell", "plotter", "editor", "views", "model", "engine", "platform"}},
};

// The platform's libraries each folder below the windows may use: the engine the standard
// library part, the document Qt Core besides. A platform header belongs to the library that
// builds its source; one without a source belongs to none.
const std::map<std::string, std::set<std::string>> kPlatformLibraries = {
    {"engine", {"platform_base"}},
    {"model", {"platform_base", "platform_core"}},
};

struct Include {
    std::string file;    // relative to the source root, "views/navigation.cpp"
    int line = 0;        // counted from 1
    std::string target;  // as written, "shell/main_form.h"
};

std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

std::string Where(const Include& include) {
    return include.file + ":" + std::to_string(include.line) + ": #include \"" + include.target + "\"";
}

// Every include of a layered folder's file in the sources of the layered folders.
std::vector<Include> ReadIncludes(const fs::path& root) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"(([a-z_]+)/[^"]+)")re");
    std::vector<Include> includes;
    for (const auto& [folder, uses] : kMayUse) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            std::ifstream in(entry.path());
            std::string text;
            int line = 0;
            while (std::getline(in, text)) {
                ++line;
                std::smatch m;
                if (std::regex_search(text, m, kInclude) && kMayUse.contains(m[2].str()))
                    includes.push_back({fs::relative(entry.path(), root).generic_string(), line, m[1].str()});
            }
        }
    }
    return includes;
}

// Header name in platform/ -> the library whose add_library lists its source.
std::map<std::string, std::string> PlatformLibraryOfHeaders(const std::string& cmakeLists) {
    static const std::regex kLibrary(R"(add_library\((\w+)([^)]*)\))");
    static const std::regex kSource(R"((\w+)\.cpp)");
    std::map<std::string, std::string> library;
    for (std::sregex_iterator it(cmakeLists.begin(), cmakeLists.end(), kLibrary), end; it != end; ++it) {
        const std::string sources = (*it)[2].str();
        for (std::sregex_iterator s(sources.begin(), sources.end(), kSource); s != end; ++s)
            library["platform/" + (*s)[1].str() + ".h"] = (*it)[1].str();
    }
    return library;
}

// The includes that run up the table, or into a platform library the folder may not use.
std::vector<std::string> UpwardIncludes(const std::vector<Include>& includes,
                                        const std::map<std::string, std::string>& platformLibraryOf) {
    std::vector<std::string> upward;
    for (const Include& include : includes) {
        const std::string from = FolderOf(include.file);
        const std::string to = FolderOf(include.target);
        if (from == to) continue;
        if (!kMayUse.at(from).contains(to)) {
            upward.push_back(Where(include) + ": " + from + " may not use " + to);
            continue;
        }
        const auto libraries = kPlatformLibraries.find(from);
        const auto library = platformLibraryOf.find(include.target);
        if (to == "platform" && libraries != kPlatformLibraries.end() && library != platformLibraryOf.end() &&
            !libraries->second.contains(library->second))
            upward.push_back(Where(include) + ": " + from + " may not use " + library->second);
    }
    return upward;
}

// For each step from folder to folder that lies on a circle of folders (the folder included
// reaches back to the one including it), the first include that makes the step.
std::vector<std::string> CircleIncludes(const std::vector<Include>& includes) {
    std::map<std::string, std::set<std::string>> reaches;
    for (const Include& include : includes) {
        const std::string from = FolderOf(include.file);
        const std::string to = FolderOf(include.target);
        if (from != to) reaches[from].insert(to);
    }
    // The closure: a handful of folders, so until nothing more is reached.
    for (bool grown = true; grown;) {
        grown = false;
        for (auto& [folder, reached] : reaches) {
            for (const std::string& via : std::set<std::string>(reached)) {
                for (const std::string& further : reaches[via]) grown |= reached.insert(further).second;
            }
        }
    }
    std::vector<std::string> circles;
    std::set<std::pair<std::string, std::string>> named;
    for (const Include& include : includes) {
        const std::string from = FolderOf(include.file);
        const std::string to = FolderOf(include.target);
        if (from != to && reaches[from].contains(to) && reaches[to].contains(from) &&
            named.insert({from, to}).second)
            circles.push_back(Where(include) + ": " + to + " reaches back to " + from);
    }
    return circles;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(SourceLayers, IncludesRunDownTheTableOfFoldersWithoutCircles) {
    const fs::path root = CW_SOURCE_DIR;
    const std::vector<Include> includes = ReadIncludes(root);
    ASSERT_FALSE(includes.empty()) << root;
    std::ifstream cmakeLists(root / "platform" / "CMakeLists.txt");
    std::stringstream platformLibraries;
    platformLibraries << cmakeLists.rdbuf();
    const auto platformLibraryOf = PlatformLibraryOfHeaders(platformLibraries.str());
    ASSERT_EQ(platformLibraryOf.at("platform/hooks.h"), "platform_core");

    EXPECT_EQ(Lines(UpwardIncludes(includes, platformLibraryOf)), "");
    EXPECT_EQ(Lines(CircleIncludes(includes)), "");
}

TEST(SourceLayers, NamesTheFileAndLineOfEveryOffence) {
    const std::map<std::string, std::string> platformLibraryOf = {{"platform/hooks.h", "platform_core"},
                                                                  {"platform/dialogs.h", "platform"}};
    const std::vector<Include> includes = {
        {"model/document.cpp", 7, "views/plot_window.h"},
        {"model/document.cpp", 8, "platform/hooks.h"},
        {"model/user_function.cpp", 3, "platform/dialogs.h"},
        {"engine/evaluator.cpp", 2, "platform/hooks.h"},
        {"shell/main_form.cpp", 4, "platform/dialogs.h"},
        {"plotter/plot_text.cpp", 5, "editor/localization.h"},
        {"editor/localization.cpp", 9, "plotter/plot_text.h"},
    };
    EXPECT_EQ(Lines(UpwardIncludes(includes, platformLibraryOf)),
              "model/document.cpp:7: #include \"views/plot_window.h\": model may not use views\n"
              "model/user_function.cpp:3: #include \"platform/dialogs.h\": model may not use platform\n"
              "engine/evaluator.cpp:2: #include \"platform/hooks.h\": engine may not use platform_core\n"
              "editor/localization.cpp:9: #include \"plotter/plot_text.h\": editor may not use plotter\n");
    EXPECT_EQ(
        Lines(CircleIncludes(includes)),
        "plotter/plot_text.cpp:5: #include \"editor/localization.h\": editor reaches back to plotter\n"
        "editor/localization.cpp:9: #include \"plotter/plot_text.h\": plotter reaches back to editor\n");
}

}  // namespace
