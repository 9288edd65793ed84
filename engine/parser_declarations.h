#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/string_list.h"

class TFormulaKit;

// The characters behind which NAME( is a call of a declared function.
bool IsCallPrefix(char32_t c);

// The constants, user functions and variable names that every parser attached to it shares.
// Its function definitions are prepared into a work list in which every call of another
// definition is already expanded. It never raises: its messages collect in ErrorMessage.
// It must outlive every parser attached to it.
class TParserDeclarations {
public:
    // Bits of FModif: the lists changed since the last preparation.
    static constexpr std::uint8_t ModifiedConstants = 4;
    static constexpr std::uint8_t ModifiedFunctions = 2;
    static constexpr std::uint8_t ModifiedVarNames = 1;
    // Calls one expansion may substitute, so that recursion cannot run away.
    static constexpr int MaxExpansions = 1000;
    // Characters the substitutions of one expansion may write in all, so that a recursion
    // whose text grows a little at every step ends in milliseconds too. Calls nested 800 deep,
    // far beyond what the code buffer holds, still expand.
    static constexpr std::size_t MaxExpansionWork = 2 * 1024 * 1024;
    // The longest text an expansion may produce, in characters: far beyond what the code
    // buffer can hold, yet small enough that every expansion ends in milliseconds.
    static constexpr std::size_t MaxExpandedLength = 64 * 1024;

    TParserDeclarations();
    TParserDeclarations(const TParserDeclarations&) = delete;
    TParserDeclarations& operator=(const TParserDeclarations&) = delete;

    // Lines NAME=TERM, read by the compiler as they stand.
    platform::StringList& Constants() { return FConstants; }
    void SetConstants(const platform::StringList& lines) { FConstants.Assign(lines); }
    // Lines NAME(ARG1,ARG2,...)=TERM; from the first "#" on a line is a comment.
    platform::StringList& Functions() { return FFunctions; }
    void SetFunctions(const platform::StringList& lines) { FFunctions.Assign(lines); }
    // One name a line; from the first "#" on a line is a comment.
    platform::StringList& VarNames() { return FVarNames; }
    void SetVarNames(const platform::StringList& lines) { FVarNames.Assign(lines); }

    const std::string& ErrorMessage() const { return FErrorMessage; }
    void* Data() const { return FData; }
    void SetData(void* data) { FData = data; }

    // Expands every call of a prepared function in the normalised term h. False when the
    // expansion budget runs out, the text grows beyond MaxExpandedLength or a call lacks an
    // argument group; h then holds the partial expansion.
    bool flatten(std::string& h) const;
    // Brings the work list and the variable list up to date and sizes P's variable values.
    void PrepareDeclarations(TFormulaKit& P);
    // Change event of the three lists.
    void ListChanged(const platform::StringList& list);

    // The prepared state.
    const platform::StringList& varliste() const { return FVarliste; }
    // Lines 0..n-1 NAME=BODY, lines n..2n-1 the names.
    const std::vector<std::u32string>& workliste() const { return FWorkliste; }
    // Per definition: the character 48 + argument count, or "#" while rejected.
    const std::u32string& anzstr() const { return FAnzstr; }
    // Per definition: the character 48 + the index of its line in Functions.
    const std::u32string& verweis() const { return FVerweis; }
    std::uint8_t Modif() const { return FModif; }

private:
    // Attaching a parser marks every list changed.
    friend class TFormulaKit;

    void PrepareFunctions();
    void PrepareVarNames();
    void CollectBalancedLines();
    void CheckHeads();
    void ExpandBodies();
    void DropRejected();
    void CollectVarNames();
    bool ExpandCalls(std::u32string& h) const;
    bool UnchangedSincePrepared();
    void IndexNames();
    std::vector<std::size_t> NamesCalledIn(const std::u32string& h) const;
    const std::string& SourceLine(std::size_t definition) const;

    std::vector<std::u32string> FWorkliste;
    platform::StringList FVarliste;
    std::u32string FAnzstr;
    std::u32string FVerweis;
    std::string FErrorMessage;
    void* FData = nullptr;
    platform::StringList FConstants;
    platform::StringList FFunctions;
    platform::StringList FVarNames;
    std::uint8_t FModif = 0;

    // Preparing is a function of the lists' lines alone, and every parser attached marks
    // every list changed: lines prepared before are not prepared again. The revisions the
    // work and variable lists were made from, and the messages each preparation gave.
    std::uint64_t preparedFunctions = 0;
    std::uint64_t preparedVarNames = 0;
    std::vector<std::string> preparedLines;
    std::string functionMessages;
    std::string varNameMessages;
    bool messagesOfBoth = false;
    // The position of each name line of the work list, for finding the calls a text may
    // hold without searching it for every name.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view name) const { return std::hash<std::u32string_view>{}(name); }
    };
    std::unordered_map<std::u32string, std::size_t, NameHash, std::equal_to<>> nameLines;
    std::size_t longestName = 0;
};
