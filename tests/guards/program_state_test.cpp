// Every program-wide variable the product's headers declare is put back after each test by a saver
// in tests/support, or named below with the reason it needs none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

// Variables the savers need not name, grouped under the reason each group needs none. Uncovered
// skips a name found in any group; no code reads the reason text.
const std::map<std::string, std::set<std::string>> kNotSaved = {
    {"emptied by ClearDocument, which the document's saver calls",
     {"FunctionList", "ItemList", "CurrentItem", "CurrentFunktion", "ParserList", "CurrentParser",
      "CurrentParser2", "ParameterList", "InspectVariables", "InspectParams", "InspectFunctions",
      "RecursionDepth"}},
    {"counts the parsers alive, which go with each test's document", {"ParserInstanceCount"}},
    {"filled by every logarithmic grid before it reads them", {"LogMantissaTable", "LogTickTable"}},
};

// Only the .h files directly inside each folder are scanned, because directory_iterator does not
// descend into subfolders.
const char* const kProductFolders[] = {"platform", "engine", "model", "views", "editor", "plotter", "shell"};

struct Variable {
    std::string header;  // "model/globals.h"
    std::string name;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WithoutComments(const std::string& text) {
    static const std::regex kComment(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    return std::regex_replace(text, kComment, " ");
}

// True when the declared type makes the variable itself constant: "const int", "T* const",
// not "const char*" nor "std::function<void(const T&)>".
bool IsConstant(std::string type) {
    // Strips the innermost <...> and (...) until nothing changes, which drops a const inside
    // template arguments or a parameter list. "std::array<std::pair<int, const char*>, 2>" loses
    // "<int, const char*>" in the first pass and the rest in the second, leaving no const.
    static const std::regex kNested(R"(<[^<>]*>|\([^()]*\))");
    for (std::string before; before != type;) {
        before = type;
        type = std::regex_replace(type, kNested, " ");
    }
    // Only the text after the last * or & qualifies the variable itself. "const char* const" keeps
    // "* const" and gives true; "const char*" keeps "*" and gives false.
    const std::size_t pointer = type.find_last_of("*&");
    static const std::regex kConst(R"(\b(const|constexpr)\b)");
    return std::regex_search(pointer == std::string::npos ? type : type.substr(pointer), kConst);
}

// The non-constant variables the headers declare extern, statement by statement.
std::vector<Variable> ExternVariables(const fs::path& root, const std::string& folder) {
    // A statement starts at a line start or after ;, { or }, so "namespace n { extern bool Flag;
    // }" is found. The type may span lines but holds no quote, which passes over extern "C". A
    // parenthesis before the semicolon keeps any function from matching. Group 2 is the name,
    // which may be followed by an array bound.
    static const std::regex kExtern(R"((?:^|[;{}])\s*extern\s+([^;"{}]*?)\b(\w+)\s*(?:\[[^\]]*\])?\s*;)",
                                    std::regex::ECMAScript | std::regex::multiline);
    std::vector<Variable> variables;
    for (const auto& entry : fs::directory_iterator(root / folder)) {
        if (entry.path().extension() != ".h") continue;
        const std::string text = WithoutComments(Read(entry.path()));
        for (std::sregex_iterator it(text.begin(), text.end(), kExtern), end; it != end; ++it) {
            if (!IsConstant((*it)[1].str()))
                variables.push_back({folder + "/" + entry.path().filename().string(), (*it)[2].str()});
        }
    }
    return variables;
}

// The variables the savers' code does not name, one line each.
std::string Uncovered(const std::vector<Variable>& variables, const std::string& saverSources) {
    const std::string savers = WithoutComments(saverSources);
    std::string uncovered;
    for (const Variable& variable : variables) {
        const bool excepted = std::any_of(kNotSaved.begin(), kNotSaved.end(), [&](const auto& group) {
            return group.second.contains(variable.name);
        });
        // A variable counts as saved when its name appears as a whole word anywhere in the savers'
        // code outside comments. Names are \w+, so they need no escaping in the pattern.
        if (excepted || std::regex_search(savers, std::regex("\\b" + variable.name + "\\b"))) continue;
        // The advice names this file through __FILE__, which gives program_state_test.cpp, as the
        // test below expects.
        uncovered += variable.header + ": " + variable.name +
                     " is put back by no saver in tests/support: save it there, or name it among the "
                     "exceptions in " +
                     fs::path(__FILE__).filename().string() + " with its reason\n";
    }
    return uncovered;
}

TEST(ProgramState, EveryProgramWideVariableIsPutBackAfterEachTest) {
    const fs::path root = CW_SOURCE_DIR;
    std::vector<Variable> variables;
    for (const char* folder : kProductFolders) {
        const std::vector<Variable> found = ExternVariables(root, folder);
        variables.insert(variables.end(), found.begin(), found.end());
    }
    // If no variable were found, the check would pass without checking anything.
    ASSERT_FALSE(variables.empty());
    std::string savers;
    // Every file in tests/support is read, whatever its kind. The newline added after each file
    // ends a line comment left on a file's unterminated last line before the next file begins.
    for (const auto& entry : fs::directory_iterator(root / "tests" / "support"))
        savers += Read(entry.path()) + "\n";
    EXPECT_EQ(Uncovered(variables, savers), "");
}

TEST(ProgramState, TellsConstantsFromVariables) {
    struct Case {
        const char* type;
        bool constant;
    };
    const Case cases[] = {
        {"int", false},
        {"const int", true},
        {"constexpr int", true},
        {"const char*", false},
        {"const char* const", true},
        {"std::function<void(const std::string& definition)>", false},
        {"const std::array<const char*, 3>", true},
        {"std::array<std::pair<int, const char*>, 2>", false},
        {"TFktItem*", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsConstant(c.type), c.constant) << c.type;
}

TEST(ProgramState, AVariableNoSaverNamesIsReported) {
    const std::string header =
        "#pragma once\n"
        "// extern int Commented;\n"
        "extern int Saved;\n"
        "extern std::function<void(const std::string&)>\n    Unsaved;\n"
        "extern const char* const Constant;\n"
        "extern \"C\" void Function(int);\n"
        "namespace n { extern bool Flag; }\n"
        "extern int ParserInstanceCount;\n";
    // The process id keeps concurrent runs apart. The folder is removed before the checks, so a
    // failure leaves nothing behind.
    const fs::path root = fs::temp_directory_path() / ("program_state_" + std::to_string(::getpid()));
    fs::create_directories(root / "model");
    std::ofstream(root / "model" / "globals.h") << header;
    const std::vector<Variable> variables = ExternVariables(root, "model");
    fs::remove_all(root);
    std::string names;
    for (const Variable& variable : variables) names += variable.name + " ";
    // Commented is dropped with the comments, Constant is a constant, and Function is no variable.
    // ParserInstanceCount is found here and only excepted later, by Uncovered.
    EXPECT_EQ(names, "Saved Unsaved Flag ParserInstanceCount ");
    const std::string advice =
        " is put back by no saver in tests/support: save it there, or name it among "
        "the exceptions in program_state_test.cpp with its reason\n";
    // Saved is named in code, while Flag appears only in a comment, which does not count.
    // ParserInstanceCount is excepted. That leaves Unsaved and Flag, in the order they were found.
    EXPECT_EQ(Uncovered(variables, "Saved = saved;  // Flag\n"),
              "model/globals.h: Unsaved" + advice + "model/globals.h: Flag" + advice);
}

}  // namespace
