/*
 * Tests the message catalogue and the language switch. LoadCatalogString returns the whole text
 * for a numbered entry; in the cases shown, English entries sit in the 50000s and German ones in
 * the 40000s, and ids taken modulo 10000 pair them up. CatalogText takes a number without the base
 * and answers in the language chosen by the global Language. InInterfaceLanguage turns English
 * messages composed at run time into German when Language is 1. Each test that changes Language
 * saves it first and puts it back at the end, because Language is shared with every other test.
 */
#include "model/message_catalog.h"

#include <gtest/gtest.h>

#include <set>

#include "model/globals.h"
#include "model/message_language.h"
#include "model/string_table.h"

namespace {

// Each text must come back complete: the leading five-character code, the numbering word and every
// embedded newline and trailing space. An id with no entry gives the empty string.
TEST(MessageCatalog, TextsComeBackWholeInBothLanguages) {
    struct Case {
        int id;
        std::string text;
    };
    // Numbers below 500 within a language are messages with a code prefix; 500 and above are
    // labels and dialog texts with no prefix, such as 50537 "Append" and its German twin 40537.
    const Case cases[] = {
        {50000, "10000ERROR 0 \nDummy, wird nicht aufgerufen"},
        {50005,
         "10000ERROR 5           \nLogarithmic View impossible (negative Intervallimit). \n"
         "Correct userdefined horizontal Intervallimits."},
        {50009, "10000ERROR 9 \nNo Function selected. \n-> Drag Function(s) to the List  'View Functions' !"},
        {50030,
         "10000ERROR 30 \nUserdefined y-Max Value must be greater then y-Min Value. \n-> correct vertical "
         "Limits."},
        {50100, "30000Question 100 \nSave the selection list?"},
        {50201, "00000Warnng 201 \nFile 'Config.cwf can't be deleted."},
        {50302,
         "20000INFO 302 \nCurveWorkshop Parameters \nCurveWorkshop.exe -h   this Help \n"
         "CurveWorkshop.exe [*.FX-file] [*.CWF-file]"},
        {50512, "-"},
        {50525,
         "The Screensize of the selected configurationfile doesn't fit in the current screensize. \n"
         "Load default configfile or choose a propper configurationfile."},
        {50626, "Arc in  Degrees"},
        {50670, "Legend"},
        {50824, "About &TFormulaKit"},
        {40100, "30000FRAGE 100        \nAuswahlliste speichern?"},
        {40200, "00000Warnung 200 \nDatei 'Start.fx' kann nicht gelöscht werden."},
        {40508, "Ö&ffnen"},
        {40537, "Anfügen"},
        {50537, "Append"},
        {40670, "Legende"},
        {40701, "Anpreßkraft Stift"},
        {40824, "Über &TFormulaKit"},
        // A number no entry has.
        {50999, ""},
    };
    // Streaming the id names the failing entry, because the texts alone can look alike.
    for (const Case& c : cases) EXPECT_EQ(LoadCatalogString(c.id), c.text) << c.id;
}

// Our German table must mirror the English one: same numbers, type codes, numbering
// words and number of lines. Every entry exists in both languages, so no window shows a
// blank where a text belongs.
TEST(MessageCatalog, GermanMirrorsTheEnglishStructure) {
    // The sets hold ids modulo 10000, so English 50537 and German 40537 both add 537 and can be
    // compared directly.
    std::set<int> english, german;
    for (const StringTableEntry& entry : StringTableEntries()) {
        (entry.id >= kEnglishCatalogBase ? english : german).insert(entry.id % 10000);
    }
    EXPECT_EQ(german, english);

    // Counting '\n' makes sure a multi-line message splits into the same number of lines in both
    // languages.
    const auto lineCount = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    // The numbering word runs from index 5 to the first space; for "10000ERROR 5 ..." find(' ') is
    // 10, so substr(5, 5) gives "ERROR".
    const auto numberingWord = [](const std::string& text) { return text.substr(5, text.find(' ') - 5); };
    for (int n : english) {
        const std::string en = LoadCatalogString(kEnglishCatalogBase + n);
        const std::string de = LoadCatalogString(kGermanCatalogBase + n);
        EXPECT_EQ(lineCount(de), lineCount(en)) << n;
        // Labels from 500 up have no code or numbering word, so only their line counts are
        // compared.
        if (n >= 500) continue;
        // The first five characters, the code, must be identical in both languages.
        EXPECT_EQ(de.substr(0, 5), en.substr(0, 5)) << n;
        const std::string word = numberingWord(en);
        // "Question" becomes "FRAGE", and number 200 expects "Warnung"; every other numbering word
        // is expected unchanged in German.
        const std::string germanWord = word == "Question" ? "FRAGE" : n == 200 ? "Warnung" : word;
        // rfind starting at position 5 returns 5 only when the word, a space, the number and a
        // space begin exactly at index 5. For n = 100 this is "FRAGE 100 " in "30000FRAGE 100
        // ...".
        EXPECT_EQ(de.rfind(germanWord + " " + std::to_string(n) + " ", 5), 5u) << n;
    }
}

// CatalogText takes the number without the language base. A Language of 2 leaves the output string
// as it was, 1 gives German and 0 gives English.
TEST(MessageCatalog, CatalogTextFollowsLanguage) {
    // Saved so it can be restored at the end. EXPECT failures do not abort, so the restore still
    // runs.
    const std::uint8_t saved = Language;
    std::string text = "kept";
    Language = 2;
    CatalogText(506, text);
    EXPECT_EQ(text, "kept");
    Language = 1;
    CatalogText(506, text);
    EXPECT_EQ(text, "&Datei");
    Language = 0;
    CatalogText(506, text);
    EXPECT_EQ(text, "&File");
    Language = saved;
}

}  // namespace

namespace {

// Messages the program composes in English read in German, their open parts (names,
// reasons) kept and themselves given in German where they are phrases of their own.
TEST(MessageLanguage, ComposedMessagesReadInTheInterfacesLanguage) {
    // With Language 1 each English message must become the German text. The parts that vary, such
    // as quoted paths with spaces or colons, device names, counts and the "\r\n" separators, must
    // be kept. A formula line and the empty string must pass through unchanged. With Language 0
    // every input must come back as it was.
    const std::uint8_t saved = Language;
    const struct {
        const char* english;
        const char* german;
    } cases[] = {
        {"Cannot write file \"/tmp/a b.fx\". It is not an ordinary file.",
         "Die Datei \"/tmp/a b.fx\" kann nicht geschrieben werden. Sie ist keine gewöhnliche Datei."},
        {"Unable to open com port: /dev/ttyS0 does not exist",
         "Die Schnittstelle lässt sich nicht öffnen: /dev/ttyS0 gibt es nicht"},
        {"Syntax Error: \r\nF1(X)=\r\nThere is no term after \"=\".",
         "Syntaxfehler: \r\nF1(X)=\r\nHinter \"=\" steht kein Term."},
        {"Cannot read file \"x.fx\". Permission denied",
         "Die Datei \"x.fx\" kann nicht gelesen werden. Zugriff verweigert"},
        {"The value file \"/home/u/a b.txt\" does not exist.",
         "Die Wertedatei \"/home/u/a b.txt\" gibt es nicht."},
        {"The value list \"v.txt\" holds more than 10000 values.",
         "Die Werteliste \"v.txt\" enthält mehr als 10000 Werte."},
        {"Parameter A: the value file \"/home/u/v.fx1\" holds 6000 values. The curves of F1(X) would have "
         "1200000 samples (samples times parameter values); an item takes at most 1000000.",
         "Parameter A: Die Wertedatei \"/home/u/v.fx1\" enthält 6000 Werte. Die Kurven von F1(X) hätten 1200000 "
         "Stützstellen (Stützstellen mal Parameterwerte); ein Eintrag nimmt höchstens 1000000 auf."},
        {"Parameter B: The value file \"/home/u/a: b.fx1\" does not exist.\r\nThe curves that use these parameters "
         "stay empty until their value files can be read.",
         "Parameter B: Die Wertedatei \"/home/u/a: b.fx1\" gibt es nicht.\r\nDie Kurven, die diese Parameter "
         "verwenden, bleiben leer, bis ihre Wertedateien gelesen werden können."},
        {"F1(X)=SIN(X)", "F1(X)=SIN(X)"},
        {"", ""},
    };
    // Language is set again for each case and for each direction, so every check sees only the
    // language it expects.
    for (const auto& c : cases) {
        Language = 1;
        EXPECT_EQ(InInterfaceLanguage(c.english), c.german) << c.english;
        Language = 0;
        EXPECT_EQ(InInterfaceLanguage(c.english), c.english);
    }
    Language = saved;
}

// The system's own reasons read in German wherever a file or the serial port gives them;
// one the catalogue does not know stays as the system says it.
TEST(MessageLanguage, TheSystemsReasonsReadInGerman) {
    // Each system reason is appended to three message forms. The reason must be translated
    // wherever it appears, and the last one, which the catalogue does not know, must stay in
    // English.
    const std::uint8_t saved = Language;
    const struct {
        const char* english;
        const char* german;
    } reasons[] = {
        {"No such file or directory", "Die Datei oder der Ordner existiert nicht"},
        {"Permission denied", "Zugriff verweigert"},
        {"No space left on device", "Auf dem Datenträger ist kein Platz mehr"},
        {"Read-only file system", "Das Dateisystem ist schreibgeschützt"},
        {"Is a directory", "Es ist ein Ordner"},
        {"Device or resource busy", "Das Gerät ist belegt"},
        {"No such device", "Das Gerät gibt es nicht"},
        {"Input/output error", "Ein- oder Ausgabefehler"},
        {"It is not an ordinary file.", "Sie ist keine gewöhnliche Datei."},
        {"Invalid argument", "Invalid argument"},
    };
    Language = 1;
    for (const auto& r : reasons) {
        const std::string english = r.english;
        const std::string german = r.german;
        // The quoted path itself contains ": ", so the reason must be found after the quoted name
        // and not after that colon.
        EXPECT_EQ(InInterfaceLanguage("Cannot write file \"/tmp/a: b.fx\". " + english),
                  "Die Datei \"/tmp/a: b.fx\" kann nicht geschrieben werden. " + german);
        EXPECT_EQ(InInterfaceLanguage("Cannot create file \"c.bmp\". " + english),
                  "Die Datei \"c.bmp\" kann nicht angelegt werden. " + german);
        // The port name is followed by its own ": ", so the reason comes after a second colon.
        EXPECT_EQ(InInterfaceLanguage("Unable to open com port: /dev/ttyUSB0: " + english),
                  "Die Schnittstelle lässt sich nicht öffnen: /dev/ttyUSB0: " + german);
    }
    Language = saved;
}

}  // namespace
