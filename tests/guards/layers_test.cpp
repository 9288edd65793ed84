/*
 * Checks the layer rules two ways: on the real source tree with its real compilation database, and
 * on small made-up trees in a temporary folder, where each way of reaching a higher layer must
 * give its own expected line. MadeUpTree writes the files, symbolic links and a hand-built
 * compilation database when it is constructed, and removes them when it is destroyed. Its Offences
 * runs LayerOffences with the made-up root as the source root and its build folder as the build
 * root. Results are compared as newline-joined text, so a failure prints both whole lists.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "guards/layer_check.h"

namespace {

namespace fs = std::filesystem;

// Puts a newline after each line, so an empty list gives "" and a failed comparison shows each
// list as readable text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Any offence in the real tree makes the text non-empty, and the failure shows every offence line.
TEST(Layers, EveryFileTheCompilerReadsLiesInALayerItsFolderMayUse) {
    EXPECT_EQ(Lines(LayerOffences(CW_SOURCE_DIR, CW_BINARY_DIR)), "");
}

// A source tree of made-up files with its compilation database, in a temporary folder gone with
// the object. Each source is compiled by its folder's library with the source root as include
// folder, plus the folders given for it.
class MadeUpTree {
public:
    // A text that starts with "->" makes a symbolic link to the rest of the text instead of a
    // file. Only .cpp files get an entry in the database.
    MadeUpTree(const std::map<std::string, std::string>& files,
               const std::map<std::string, std::string>& extraIncludeFolders) {
        std::string name = (fs::temp_directory_path() / "layers_XXXXXX").string();
        // mkdtemp fills in the XXXXXX. The root is made canonical so that it compares equal to the
        // canonical paths the checker derives.
        root_ = fs::canonical(mkdtemp(name.data()));
        std::string database = "[";
        for (const auto& [path, text] : files) {
            fs::create_directories((root_ / path).parent_path());
            if (text.starts_with("->")) {
                fs::create_symlink(text.substr(2), root_ / path);
                continue;
            }
            std::ofstream(root_ / path) << text;
            if (!path.ends_with(".cpp")) continue;
            const std::string folder = path.substr(0, path.find('/'));
            // Only platform/hooks.cpp is built into platform_core, and every other source into a
            // library named after its folder. So engine reaching platform/hooks.h meets a library
            // that engine may not use.
            const std::string library = path == "platform/hooks.cpp" ? "platform_core" : folder;
            const auto extra = extraIncludeFolders.find(path);
            // The output is relative to the build folder, e.g.
            // views/CMakeFiles/views.dir/views/allowed.cpp.o, from which the checker takes the
            // target views. An extra include folder is resolved against the build folder too.
            const std::string command = "c++ -std=c++20 -I" + root_.string() +
                                        (extra == extraIncludeFolders.end() ? "" : " -I" + extra->second) +
                                        " -o " + folder + "/CMakeFiles/" + library + ".dir/" + path +
                                        ".o -c " + (root_ / path).string();
            // A comma goes before every entry but the first: the text is only "[" until one is
            // added.
            database += std::string(database.size() > 1 ? "," : "") + "{\"directory\": \"" +
                        (root_ / "build").string() + "\", \"command\": \"" + command + "\", \"file\": \"" +
                        (root_ / path).string() + "\"}";
        }
        // The build folder is created even when there is no source, so the database, then "[]",
        // can still be written.
        fs::create_directories(root_ / "build");
        std::ofstream(root_ / "build" / "compile_commands.json") << database << "]";
    }
    ~MadeUpTree() { fs::remove_all(root_); }
    MadeUpTree(const MadeUpTree&) = delete;
    MadeUpTree& operator=(const MadeUpTree&) = delete;

    // The build root lies inside the source root, which the checker allows because it tests the
    // build root first.
    std::vector<std::string> Offences() const { return LayerOffences(root_, root_ / "build"); }
    std::string Root() const { return root_.string(); }

private:
    fs::path root_;
};

TEST(Layers, AnUpwardIncludeIsFoundHoweverItIsWritten) {
    const std::string up = "\"shell/main_form.h\"\n";
    // views/folder.cpp gets ../shell, which resolves to root/shell, so "main_form.h" finds shell's
    // header and that include folder is itself an offence. views/helper.h is reached only from
    // shell and is caught only when read alone. .hidden is in no listed folder. views/allowed.cpp
    // and model/document.h give nothing.
    const MadeUpTree tree(
        {
            {"shell/main_form.h", "#pragma once\nint Shown();\n"},
            {"shell/main_form.cpp", "#include \"shell/main_form.h\"\n#include \"views/helper.h\"\n"},
            {"model/document.h", "#pragma once\n"},
            {"platform/hooks.h", "#pragma once\n"},
            {"platform/hooks.cpp", "#include \"platform/hooks.h\"\n"},
            {"views/allowed.cpp", "#include \"model/document.h\"\n#include <vector>\n"},
            {"views/macro.cpp", "#define CW_MAIN \"shell/main_form.h\"\n#include CW_MAIN\n"},
            {"views/folder.cpp", "#include \"main_form.h\"\n"},
            {"views/digraph.cpp", "%:include " + up},
            {"views/comment.cpp", "/* first */ #include " + up},
            {"views/splice.cpp", "#inc\\\nlude " + up},
            {"views/relative.cpp", "#include \"../shell/main_form.h\"\n"},
            {"views/link.h", "->../shell/main_form.h"},
            {"views/symlink.cpp", "#include \"views/link.h\"\n"},
            {"views/hidden.cpp", "#include \".hidden/helper.h\"\n"},
            {".hidden/helper.h", "#pragma once\n"},
            // Included only from above, and read alone all the same.
            {"views/helper.h", "#pragma once\n#include " + up},
            {"engine/evaluator.cpp", "#include \"platform/hooks.h\"\n"},
        },
        {{"views/folder.cpp", "../shell"}});
    const std::string shell = " reaches shell/main_form.h: views may not use shell";
    // Sorted as the checker's set sorts them: ".hidden" comes first, and "views/folder.cpp
    // reaches" comes before "views/folder.cpp:" because a space sorts before a colon.
    const std::vector<std::string> expected = {
        ".hidden/helper.h: .hidden is not in the table of folders",
        "engine/evaluator.cpp reaches platform/hooks.h: engine may not use platform_core",
        "views/comment.cpp" + shell,
        "views/digraph.cpp" + shell,
        "views/folder.cpp" + shell,
        "views/folder.cpp: include folder shell reaches into another folder: the source root is the one "
        "include folder",
        "views/helper.h" + shell,
        "views/hidden.cpp reaches .hidden/helper.h: .hidden is not in the table of folders",
        "views/macro.cpp" + shell,
        "views/relative.cpp" + shell,
        "views/splice.cpp" + shell,
        "views/symlink.cpp" + shell,
    };
    // A failure message names the temporary root.
    EXPECT_EQ(Lines(tree.Offences()), Lines(expected)) << tree.Root();
}

// The missing header makes the compiler fail, so the unit reaches no header and gives exactly one
// line. Of the compiler's own wording, the test checks only that it names the header.
TEST(Layers, AFileTheCompilerCannotReadIsNamed) {
    const MadeUpTree tree({{"views/missing.cpp", "#include \"views/gone.h\"\n"}}, {});
    const std::vector<std::string> offences = tree.Offences();
    ASSERT_EQ(offences.size(), 1U);
    EXPECT_TRUE(offences[0].starts_with("views/missing.cpp: the compiler cannot read it: ")) << offences[0];
    EXPECT_NE(offences[0].find("gone.h"), std::string::npos) << offences[0];
}

}  // namespace
