// The layers of the source tree: every include runs down the layers, from a folder to one listed
// before it in the table below, and no folders reach one another in a circle. The check reads
// the sources themselves, so it lives with the tests that build first and need no Qt.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each folder may include, from the bottom layer up. Every folder of the source tree that
// includes or is included is listed. The plotter's windows are localised like every window, by
// the editor's LocalizeComponent; the editor never reaches the plotter, which the circle check
// below keeps so.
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
    {"tests", {"shell", "plotter", "editor", "views", "model", "engine", "platform"}},
    {"bench", {"shell", "plotter", "editor", "views", "model", "engine", "platform"}},
    {"fuzz", {"shell", "plotter", "editor", "views", "model", "engine", "platform"}},
};

// The platform's libraries each folder below the windows may use: the engine the standard
// library part, the document Qt Core besides. A platform header belongs to the library that
// builds its source; one without a source belongs to none.
const std::map<std::string, std::set<std::string>> kPlatformLibraries = {
    {"engine", {"platform_base"}},
    {"model", {"platform_base", "platform_core"}},
};

struct Include {
    std::string file;     // relative to the source root, "views/navigation.cpp"
    int line = 0;         // counted from 1
    std::string written;  // as written, "<shell/main_form.h>" or "\"../shell/main_form.h\""
    std::string target;   // the file it names, relative to the source root, "shell/main_form.h"
};

// The first folder of a path relative to the source root; "." for a file in the root itself.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string Where(const Include& include) {
    return include.file + ":" + std::to_string(include.line) + ": #include " + include.written;
}

// The path relative to the root when it lies inside the root, else empty.
std::string InsideRoot(const fs::path& root, const fs::path& relative) {
    const fs::path normal = relative.lexically_normal();
    if (normal.empty() || *normal.begin() == ".." || normal.is_absolute()) return "";
    return fs::exists(root / normal) ? normal.generic_string() : "";
}

// The file an include names, found where the compiler looks: a quoted name beside the including
// file first, then in the source root, the one include folder of the program. A name found in
// neither is the system's or Qt's, or generated at build time; a generated one counts by the
// folder it is written into. Empty for what lies outside the tree.
std::string Resolve(const fs::path& root, const std::string& file, char delimiter, const std::string& name) {
    if (delimiter == '"') {
        const std::string beside = InsideRoot(root, fs::path(file).parent_path() / name);
        if (!beside.empty()) return beside;
    }
    const std::string inRoot = InsideRoot(root, name);
    if (!inRoot.empty()) return inRoot;
    const std::string written = fs::path(name).lexically_normal().generic_string();
    return kMayUse.contains(FolderOf(written)) ? written : "";
}

// Build trees and what version control keeps: neither is source.
bool IsSource(const fs::path& root, const fs::directory_entry& folder) {
    const std::string name = folder.path().filename().string();
    return name.front() != '.' && folder.path() != root / "build" &&
           !fs::exists(folder.path() / "CMakeCache.txt");
}

// Every include into the tree, from every file of every folder of the source tree, whatever the
// file's extension: a file included need not be named as a header.
std::vector<Include> ReadIncludes(const fs::path& root) {
    static const std::regex kInclude(R"re(^\s*#\s*(include|include_next|import)\s*([<"])([^">]+)[">])re");
    std::vector<Include> includes;
    auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied);
    for (; it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory() && !IsSource(root, *it)) it.disable_recursion_pending();
        if (!it->is_regular_file()) continue;
        const std::string file = fs::relative(it->path(), root).generic_string();
        std::ifstream in(it->path(), std::ios::binary);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            std::smatch m;
            if (text.find('#') == std::string::npos || !std::regex_search(text, m, kInclude)) continue;
            const std::string target = Resolve(root, file, m[2].str()[0], m[3].str());
            const std::string closing = m[2].str() == "<" ? ">" : "\"";
            if (!target.empty()) includes.push_back({file, line, m[2].str() + m[3].str() + closing, target});
        }
    }
    // In the order of the files, whatever order the file system lists them in.
    std::sort(includes.begin(), includes.end(), [](const Include& a, const Include& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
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

// The includes that run up the layers, into a platform library the folder may not use, or from
// or into a folder the table does not list.
std::vector<std::string> UpwardIncludes(const std::vector<Include>& includes,
                                        const std::map<std::string, std::string>& platformLibraryOf) {
    std::vector<std::string> upward;
    for (const Include& include : includes) {
        const std::string from = FolderOf(include.file);
        const std::string to = FolderOf(include.target);
        if (from == to) continue;
        if (!kMayUse.contains(from) || !kMayUse.contains(to)) {
            upward.push_back(Where(include) + ": " + (kMayUse.contains(from) ? to : from) +
                             " is not in the table of folders");
            continue;
        }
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
    const auto include = [](std::string file, int line, std::string target) {
        return Include{file, line, "\"" + target + "\"", target};
    };
    const std::vector<Include> includes = {
        include("model/document.cpp", 7, "views/plot_window.h"),
        include("model/document.cpp", 8, "platform/hooks.h"),
        include("model/user_function.cpp", 3, "platform/dialogs.h"),
        include("engine/evaluator.cpp", 2, "platform/hooks.h"),
        include("shell/main_form.cpp", 4, "platform/dialogs.h"),
        include("plotter/plot_text.cpp", 5, "editor/localization.h"),
        include("editor/localization.cpp", 9, "plotter/plot_text.h"),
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

// A source tree of made-up files in a temporary folder, gone with the object.
class MadeUpTree {
public:
    explicit MadeUpTree(const std::map<std::string, std::string>& files) {
        std::string name = (fs::temp_directory_path() / "source_layers_XXXXXX").string();
        root_ = mkdtemp(name.data());
        for (const auto& [path, text] : files) {
            fs::create_directories((root_ / path).parent_path());
            std::ofstream(root_ / path) << text;
        }
    }
    ~MadeUpTree() { fs::remove_all(root_); }
    MadeUpTree(const MadeUpTree&) = delete;
    MadeUpTree& operator=(const MadeUpTree&) = delete;

    const fs::path& Root() const { return root_; }

private:
    fs::path root_;
};

TEST(SourceLayers, UpwardIncludesAreFoundHoweverTheyAreWritten) {
    const MadeUpTree tree({
        {"shell/main_form.h", "#pragma once\n"},
        {"model/document.h", "#pragma once\n"},
        {"views/plot_view.h", "#pragma once\n"},
        {"views/angle.cpp", "#include <QWidget>\n#include <shell/main_form.h>\n"},
        {"views/relative.cpp", "#include \"plot_view.h\"\n\n  #  include \"../shell/main_form.h\"\n"},
        {"views/drawing.inl", "#include \"model/document.h\"\n#include \"shell/main_form.h\"\n"},
        {"views/uses_helper.cpp", "#include \"widgets/helper.h\"\n"},
        {"widgets/helper.h", "#pragma once\n#include \"shell/main_form.h\"\n"},
        // Neither the tests nor build trees nor version control are held to the layers.
        {"tests/views/plot_view_test.cpp", "#include \"shell/main_form.h\"\n"},
        {"build/test/views/moc_plot_view.cpp", "#include \"../../../shell/main_form.h\"\n"},
        {"elsewhere/CMakeCache.txt", ""},
        {"elsewhere/views/moc_plot_view.cpp", "#include \"../../shell/main_form.h\"\n"},
        {".git/views/plot_view.cpp", "#include \"shell/main_form.h\"\n"},
    });
    EXPECT_EQ(
        Lines(UpwardIncludes(ReadIncludes(tree.Root()), {})),
        "views/angle.cpp:2: #include <shell/main_form.h>: views may not use shell\n"
        "views/drawing.inl:2: #include \"shell/main_form.h\": views may not use shell\n"
        "views/relative.cpp:3: #include \"../shell/main_form.h\": views may not use shell\n"
        "views/uses_helper.cpp:1: #include \"widgets/helper.h\": widgets is not in the table of folders\n"
        "widgets/helper.h:2: #include \"shell/main_form.h\": widgets is not in the table of folders\n");
}

}  // namespace
