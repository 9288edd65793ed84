#include "guards/layer_check.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <utility>

namespace {

namespace fs = std::filesystem;

// What each folder may use, from the bottom layer up; every folder the compiler reads from is
// listed. The plotter's windows are localised like every window, by the editor's
// LocalizeComponent; the editor never reaches the plotter.
const std::map<std::string, std::set<std::string>> kMayUse = {
    {"platform", {}},
    {"engine", {"platform"}},
    {"model", {"engine", "platform"}},
    {"views", {"model", "engine", "platform"}},
    {"editor", {"views", "model", "engine", "platform"}},
    {"plotter", {"editor", "views", "model", "platform"}},
    {"shell", {"plotter", "editor", "views", "model", "engine", "platform"}},
    {"app", {"shell", "plotter", "editor", "views", "model", "engine", "platform"}},
    // The program each layer is linked into alone.
    {"cmake", {}},
    // The generator of the delivered configurations lays the windows out.
    {"resources", {"shell", "plotter", "editor", "views", "model", "engine", "platform"}},
    {"tests", {"shell", "plotter", "editor", "views", "model", "engine", "platform"}},
    {"bench", {"shell", "plotter", "editor", "views", "model", "engine", "platform"}},
    {"fuzz", {"shell", "plotter", "editor", "views", "model", "engine", "platform"}},
};

// The platform's libraries the folders below the windows may use: the engine the standard
// library part, the document Qt Core besides. A platform header belongs to the library that
// compiles its source; one without a source belongs to none.
const std::map<std::string, std::set<std::string>> kPlatformLibraries = {
    {"engine", {"platform_base"}},
    {"model", {"platform_base", "platform_core"}},
};

struct Roots {
    fs::path source;
    fs::path build;
};

bool IsInside(const fs::path& path, const fs::path& folder) {
    const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

std::string FirstFolder(const fs::path& relative) {
    return relative.has_parent_path() ? relative.begin()->string() : ".";
}

// The folder a file belongs to: below the build root for what the build writes, below the source
// root for the sources; empty for what lies outside both (the system's, Qt's).
std::string FolderOf(const fs::path& canonical, const Roots& roots) {
    if (IsInside(canonical, roots.build)) return FirstFolder(canonical.lexically_relative(roots.build));
    if (IsInside(canonical, roots.source)) return FirstFolder(canonical.lexically_relative(roots.source));
    return "";
}

std::string Shown(const fs::path& canonical, const Roots& roots) {
    return IsInside(canonical, roots.source) ? canonical.lexically_relative(roots.source).generic_string()
                                             : canonical.generic_string();
}

// Splits a command line of the compilation database as the shell does.
std::vector<std::string> SplitCommand(const std::string& command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    char quote = 0;
    for (std::size_t i = 0; i < command.size(); ++i) {
        const char c = command[i];
        const bool escapes =
            i + 1 < command.size() &&
            (quote == 0 || (quote == '"' && std::string("\\\"$`").find(command[i + 1]) != std::string::npos));
        if (c == quote) {
            quote = 0;
        } else if (c == '\\' && quote != '\'' && escapes) {
            word += command[++i];
            inWord = true;
        } else if (quote == 0 && (c == '"' || c == '\'')) {
            quote = c;
            inWord = true;
        } else if (quote == 0 && std::isspace(static_cast<unsigned char>(c))) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// One translation unit: what it compiles, with the command that compiles it (without its output)
// and the target it is built into.
struct Unit {
    fs::path file;
    fs::path directory;
    std::vector<std::string> arguments;
    std::string folder;
    std::string target;
};

std::string TargetOf(const fs::path& output) {
    for (const fs::path& part : output) {
        const std::string name = part.string();
        if (name.size() > 4 && name.ends_with(".dir")) return name.substr(0, name.size() - 4);
    }
    return "";
}

std::vector<Unit> ReadUnits(const Roots& roots) {
    QFile file(QString::fromStdString((roots.build / "compile_commands.json").string()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    std::vector<Unit> units;
    for (const QJsonValue entry : QJsonDocument::fromJson(file.readAll()).array()) {
        const QJsonObject object = entry.toObject();
        Unit unit;
        unit.directory = object["directory"].toString().toStdString();
        unit.file = fs::weakly_canonical(unit.directory / object["file"].toString().toStdString());
        fs::path output;
        const std::vector<std::string> words = SplitCommand(object["command"].toString().toStdString());
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (words[i] == "-o" && i + 1 < words.size()) {
                output = fs::weakly_canonical(unit.directory / words[++i]);
            } else if (i > 0 || words[i].find("ccache") == std::string::npos) {
                unit.arguments.push_back(words[i]);
            }
        }
        unit.target = TargetOf(output);
        unit.folder = IsInside(unit.file, roots.build) || !IsInside(unit.file, roots.source)
                          ? FolderOf(output, roots)
                          : FolderOf(unit.file, roots);
        units.push_back(std::move(unit));
    }
    return units;
}

// The files named in a make rule "target: a b \<newline> c", with "\ " for a space.
std::vector<std::string> RuleDependencies(const std::string& rule) {
    std::vector<std::string> files;
    std::string word;
    bool target = true;
    const auto end = [&] {
        if (!word.empty() && !target) files.push_back(word);
        if (!word.empty() && word.back() == ':') target = false;
        word.clear();
    };
    for (std::size_t i = 0; i < rule.size(); ++i) {
        if (rule[i] == '\\' && i + 1 < rule.size() && rule[i + 1] == '\n') {
            ++i;
            end();
        } else if (rule[i] == '\\' && i + 1 < rule.size() && rule[i + 1] == ' ') {
            word += rule[++i];
        } else if (std::isspace(static_cast<unsigned char>(rule[i]))) {
            end();
        } else {
            word += rule[i];
        }
    }
    end();
    return files;
}

struct Reading {
    std::vector<fs::path> files;  // canonical
    std::string error;            // the compiler's first line when it failed
};

// What the compiler reads for one command, given the source on its input when not empty.
Reading Read(const Unit& unit, const std::vector<std::string>& arguments, const std::string& input) {
    QStringList list;
    for (std::size_t i = 1; i < arguments.size(); ++i) list << QString::fromStdString(arguments[i]);
    list << "-MM";
    QProcess compiler;
    compiler.setWorkingDirectory(QString::fromStdString(unit.directory.string()));
    compiler.start(QString::fromStdString(arguments.front()), list);
    compiler.write(input.c_str());
    compiler.closeWriteChannel();
    Reading reading;
    if (!compiler.waitForFinished(120000) || compiler.exitStatus() != QProcess::NormalExit ||
        compiler.exitCode() != 0) {
        const QString error = QString::fromLocal8Bit(compiler.readAllStandardError());
        reading.error = error.section('\n', 0, 0).toStdString();
        if (reading.error.empty()) reading.error = "the compiler did not finish";
        return reading;
    }
    for (const std::string& file : RuleDependencies(compiler.readAllStandardOutput().toStdString()))
        reading.files.push_back(fs::weakly_canonical(unit.directory / file));
    return reading;
}

// Runs every job on a few threads: the compilers do the work.
template <class Job>
void RunAll(std::size_t count, const Job& job) {
    std::atomic<std::size_t> next = 0;
    std::vector<std::jthread> workers;
    for (int i = 0; i < 3; ++i)
        workers.emplace_back([&] {
            for (std::size_t n = next++; n < count; n = next++) job(n);
        });
}

// The header read alone, with the command of a unit that reaches it: the offences of its own
// includes belong to its own folder, whoever includes it. -Werror goes, since the compiler may
// warn of what a header alone lacks.
std::vector<std::string> HeaderArguments(const Unit& unit) {
    std::vector<std::string> arguments;
    for (const std::string& argument : unit.arguments) {
        if (argument == "-c" || argument.starts_with("-Werror") || fs::path(argument) == unit.file) continue;
        arguments.push_back(argument);
    }
    arguments.insert(arguments.end(), {"-x", "c++", "-"});
    return arguments;
}

struct Checked {
    fs::path file;
    std::string folder;
    Reading reading;
};

class Offences {
public:
    Offences(const Roots& roots, const std::map<fs::path, std::string>& targetOfSource)
        : roots_(roots), targetOfSource_(targetOfSource) {}

    void Check(const Checked& checked) {
        const std::string shown = Shown(checked.file, roots_);
        if (!checked.reading.error.empty()) {
            lines_.insert(shown + ": the compiler cannot read it: " + checked.reading.error);
            return;
        }
        if (!kMayUse.contains(checked.folder)) {
            lines_.insert(shown + ": " + checked.folder + " is not in the table of folders");
            return;
        }
        std::set<std::string> named;
        for (const fs::path& file : checked.reading.files) {
            const std::string to = FolderOf(file, roots_);
            if (to.empty() || to == checked.folder) continue;
            const std::string why = Why(checked.folder, to, file);
            if (!why.empty() && named.insert(why).second)
                lines_.insert(shown + " reaches " + Shown(file, roots_) + ": " + why);
        }
    }

    void CheckIncludeFolders(const Unit& unit) {
        for (std::size_t i = 0; i < unit.arguments.size(); ++i) {
            std::string folder = unit.arguments[i];
            for (const char* option : {"-I", "-iquote", "-isystem", "-idirafter"}) {
                if (!folder.starts_with(option)) continue;
                folder.erase(0, std::string(option).size());
                if (folder.empty() && i + 1 < unit.arguments.size()) folder = unit.arguments[i + 1];
                // One inside the unit's own folder reaches nothing the unit could not (the tests
                // name their support files from their folder).
                const fs::path canonical = fs::weakly_canonical(unit.directory / folder);
                if (IsInside(canonical, roots_.source) && !IsInside(canonical, roots_.build) &&
                    canonical != roots_.source && FolderOf(canonical / "file", roots_) != unit.folder)
                    lines_.insert(Shown(unit.file, roots_) + ": include folder " + Shown(canonical, roots_) +
                                  " reaches into another folder: the source root is the one include folder");
                break;
            }
        }
    }

    std::vector<std::string> Lines() const { return {lines_.begin(), lines_.end()}; }

private:
    std::string Why(const std::string& from, const std::string& to, const fs::path& file) const {
        if (!kMayUse.contains(to)) return to + " is not in the table of folders";
        if (!kMayUse.at(from).contains(to)) return from + " may not use " + to;
        const auto libraries = kPlatformLibraries.find(from);
        if (to != "platform" || libraries == kPlatformLibraries.end()) return "";
        const auto library = targetOfSource_.find(fs::path(file).replace_extension(".cpp"));
        if (library == targetOfSource_.end() || libraries->second.contains(library->second)) return "";
        return from + " may not use " + library->second;
    }

    const Roots& roots_;
    const std::map<fs::path, std::string>& targetOfSource_;
    std::set<std::string> lines_;
};

}  // namespace

std::vector<std::string> LayerOffences(const fs::path& sourceRoot, const fs::path& buildRoot) {
    const Roots roots{fs::weakly_canonical(sourceRoot), fs::weakly_canonical(buildRoot)};
    const std::vector<Unit> units = ReadUnits(roots);
    if (units.empty())
        return {Shown(roots.build / "compile_commands.json", roots) + ": no translation units"};

    std::vector<Checked> checked(units.size());
    RunAll(units.size(), [&](std::size_t i) {
        checked[i] = {units[i].file, units[i].folder, Read(units[i], units[i].arguments, "")};
    });

    // Every header of a layer that a unit reaches, with the first unit that reaches it. A header
    // of a folder that may use every layer (the tests) adds nothing its units did not read.
    std::map<fs::path, const Unit*> headers;
    for (std::size_t i = 0; i < units.size(); ++i) {
        for (const fs::path& file : checked[i].reading.files) {
            const auto uses = kMayUse.find(FolderOf(file, roots));
            if (IsInside(file, roots.source) && !IsInside(file, roots.build) && file != units[i].file &&
                (uses == kMayUse.end() || !uses->second.contains("shell")))
                headers.emplace(file, &units[i]);
        }
    }
    std::vector<std::pair<fs::path, const Unit*>> headerList(headers.begin(), headers.end());
    std::vector<Checked> checkedHeaders(headerList.size());
    RunAll(headerList.size(), [&](std::size_t i) {
        const auto& [header, unit] = headerList[i];
        checkedHeaders[i] = {header, FolderOf(header, roots),
                             Read(*unit, HeaderArguments(*unit), "#include \"" + header.string() + "\"\n")};
    });

    std::map<fs::path, std::string> targetOfSource;
    for (const Unit& unit : units) targetOfSource.emplace(unit.file, unit.target);
    Offences offences(roots, targetOfSource);
    for (const Unit& unit : units) offences.CheckIncludeFolders(unit);
    for (const Checked& unit : checked) offences.Check(unit);
    for (const Checked& header : checkedHeaders) offences.Check(header);
    return offences.Lines();
}
