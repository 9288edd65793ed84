/*
 * Draws every choice a simulated user makes from one seeded Mersenne Twister, so one seed replays
 * the same run. Pick gives an index below a count, and the other methods build on it through OneIn
 * and Of: definitions and numbers for text fields, lists of parameter values, and names for file
 * dialogs. FileName turns a dialog filter into an extension, takes a name from NameFromPool and
 * records it until TakeGivenNames hands the list over and empties it.
 */
#include "user_choices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

UserChoices::UserChoices(unsigned seed, std::string home, std::string installation)
    : rng_(seed), home_(std::move(home)), installation_(std::move(installation)) {}

// Uniform over 0 to count - 1. A fresh distribution on each call leaves rng_ as the only state
// behind the draw.
int UserChoices::Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }

std::string UserChoices::Definition() {
    static const std::vector<std::string> names{"F1", "F2", "F3", "G", "H", "c"};
    static const std::vector<std::string> terms{
        "X/2+1",      "A*X",          "SIN(X)*B",   "F1(X)+1",    "A*B*COS(X)", "X*X/10",
        "G(X)-A",     "H(X)*2",       "c(X)+F2(X)", "A*EXP(-X*X/20)", "X-B*F3(X)", "F2(X)*G(X)",
        "SIN(",       "X+*2",         "",           "Q(X)+1",     "1/X",        "LN(X)*C"};
    // One draw in twelve gives a malformed line. Otherwise a name and a term are joined, e.g.
    // "G(X)=G(X)-A", which calls itself.
    if (OneIn(12)) return Of(std::vector<std::string>{"=X", "F1(X)", "F1 X=2", "2(X)=X", "F1(X,Y)=X+Y"});
    return Of(names) + "(X)=" + Of(terms);
}

std::string UserChoices::Number() {
    static const std::vector<std::string> numbers{"-1", "0", "1", "2",      "3",      "10",   "50",
                                                  "200", "500", "5000", "10000", "10001", "100000",
                                                  "100001", "1E9", "-5.5", "0.5", "abc", ""};
    return Of(numbers);
}

std::string UserChoices::TextFor(const QWidget& field) {
    const auto* line = qobject_cast<const QLineEdit*>(&field);
    const bool holdsDefinition = line && line->text().contains('=');
    // A line edit that already holds '=' gets a definition four times in five. Any other field
    // gets one only one time in four, and a number otherwise.
    return (holdsDefinition ? !OneIn(5) : OneIn(4)) ? Definition() : Number();
}

std::string UserChoices::ValueLines() {
    static const std::vector<std::string> lists{"1\n8", "2\n4\n6", "0.5", "1\n2\n3\n4\n5\n6\n7", "", "x\n2"};
    return Of(lists);
}

std::string FilterExtension(const std::string& filter) {
    const QRegularExpressionMatch match =
        QRegularExpression(R"(\*\.([A-Za-z0-9]+))").match(QString::fromStdString(filter));
    // The first "*.ext" in the filter gives its extension in lower case, e.g. "Bitmaps (*.BMP)"
    // gives "bmp". A filter with no match falls back to "fx".
    return match.hasMatch() ? match.captured(1).toLower().toStdString() : "fx";
}

namespace {

std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension, bool deep) {
    std::vector<std::string> files;
    QDirIterator it(QString::fromStdString(folder), {"*." + QString::fromStdString(extension)}, QDir::Files,
                    deep ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) files.push_back(it.next().toStdString());
    // Sorted because Of picks by position and the iterator's order is not fixed, so the same seed
    // picks the same file.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Returns the recorded names and leaves the list empty.
std::vector<std::string> UserChoices::TakeGivenNames() { return std::exchange(given_, {}); }

std::optional<std::string> UserChoices::FileName(bool save, const std::string& filter) {
    std::optional<std::string> name = NameFromPool(save, FilterExtension(filter));
    // A cancel gives no name and is not recorded.
    if (name) given_.push_back(*name);
    return name;
}

std::optional<std::string> UserChoices::NameFromPool(bool save, const std::string& extension) {
    // Save dialogs draw from eight cases and open dialogs from seven. Saving therefore reaches the
    // default through cases 6 and 7, opening only through case 6, besides the fallthrough below.
    switch (Pick(save ? 8 : 7)) {
        case 0:
            return std::nullopt;
        case 1:
            return home_ + "/missing/none." + extension;
        case 2: {
            // Delivered files are searched through the installation's subfolders too.
            const std::vector<std::string> delivered = FilesIn(installation_, extension, true);
            // A file dialog steps into a folder named to it: what it gives is a file there.
            if (delivered.empty() || OneIn(3)) return installation_ + "/mine." + extension;
            return Of(delivered);
        }
        case 3:
            return home_ + "/readonly." + extension;
        case 4:
        case 5: {
            // Only the home folder itself is searched, not its subfolders. Finding none there
            // falls through to a new name.
            const std::vector<std::string> existing = FilesIn(home_, extension, false);
            if (!existing.empty()) return Of(existing);
            [[fallthrough]];
        }
        default:
            // ++fresh_ % 4 cycles the names as new1, new2, new3, new0, new1 and so on, so a later
            // dialog can land on a name given earlier.
            return home_ + "/new" + std::to_string(++fresh_ % 4) + "." + extension;
    }
}
