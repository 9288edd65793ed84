#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/function_kinds.h"
#include "model/object_ex.h"
#include "platform/colors.h"
#include "platform/drawing_types.h"
#include "platform/string_list.h"

// One user function NAME(VAR)=TERM. Its derived lists (used functions, users, dependence
// parameters, parameter count) are recomputed on every read: the getters refresh the
// object's own list and hand out a reference to it, which the next read overwrites.
class TFunktion : public TObjectEx {
    friend class DependenceCollector;
    friend class DependenceReads;

public:
    TFunktion();
    // A copy would report its changed used-function list as the original's.
    TFunktion(const TFunktion&) = delete;
    TFunktion& operator=(const TFunktion&) = delete;

    // The function of FunctionList with that name, compared without regard to case; an
    // argument part "(...)" is ignored. "nil" names no function.
    static std::shared_ptr<TFunktion> FindFunctionByName(std::string Funktionsname);

    // Subfunctions := the functions named in helpliste; a name without a function gets an
    // invalid placeholder with that variable, added to the document.
    void aktualisiere_Subfunctions(const platform::StringList& helpliste, const std::string& Variable);

    platform::StringList& getBenutzteFunktionenList();
    void setBenutzteFunktionenList(const platform::StringList& astrlist);
    platform::StringList& getDependenceParams();
    // The list as the last read left it.
    const platform::StringList& StoredDependenceParams() const { return fDependenceParams; }
    void setDependenceParams(const platform::StringList& astrlist);
    int getParameterCount();
    platform::StringList& getFunktionWirdGenutztVonList();

    void dump(platform::StringList& astringlist) override;

    const std::string& Funktionsname() const { return fFunktionsname; }
    void SetFunktionsname(std::string value) { fFunktionsname = std::move(value); }
    const std::string& InputString() const { return fInputString; }
    void SetInputString(std::string value) { fInputString = std::move(value); }
    const std::string& Variable() const { return fVariable; }
    void SetVariable(std::string value) { fVariable = std::move(value); }
    const std::string& Term() const { return fTerm; }
    void SetTerm(std::string value) { fTerm = std::move(value); }
    const std::string& Flatterm() const { return fFlatterm; }
    void SetFlatterm(std::string value) { fFlatterm = std::move(value); }
    std::string Leftname() const;
    // The declaration line: name and variable as stored, the term in upper case.
    std::string Fullstring() const;

    platform::TColor Linienfarbe() const { return fLinienfarbe; }
    void SetLinienfarbe(platform::TColor value) { fLinienfarbe = value; }
    platform::TPenStyle Linienart() const { return fLinienart; }
    void SetLinienart(platform::TPenStyle value) { fLinienart = value; }
    TPunkteModus PunkteMarkierung() const { return fPunkteMarkierung; }
    void SetPunkteMarkierung(TPunkteModus value) { fPunkteMarkierung = value; }
    std::uint8_t Strichstaerke() const { return fStrichstaerke; }
    void SetStrichstaerke(std::uint8_t value) { fStrichstaerke = value; }

    int Parametercount() { return getParameterCount(); }
    // Stores the value, then resizes the point lists of the valid items that use this function.
    void SetParametercount(int value);

    platform::StringList& BenutzteFunktionenList() { return getBenutzteFunktionenList(); }
    platform::StringList& DependenceParams() { return getDependenceParams(); }
    platform::StringList& FunktionWirdGenutztVonList() { return getFunktionWirdGenutztVonList(); }
    platform::StringList& UserFunktionen() { return fUserFunktionen; }
    void SetUserFunktionen(const platform::StringList& value) { fUserFunktionen.Assign(value); }
    platform::StringList& UserParameters() { return fUserParameters; }
    void SetUserParameters(const platform::StringList& value) { fUserParameters.Assign(value); }

    bool Funktion_Valid() const { return fFunktion_Valid; }
    void SetFunktion_Valid(bool value) { fFunktion_Valid = value; }
    int nFu() const { return fnFu; }
    void SetnFu(int value) { fnFu = value; }
    TStatus Status() const { return fStatus; }
    void SetStatus(TStatus value) { fStatus = value; }

    // A function that calls itself is not followed when dependencies are collected.
    bool fRecursive = false;
    platform::StringList fBenutzteFunktionenList;
    platform::StringList fFunktionWirdGenutztVonList;
    int Parser_Index = 0;
    // The directly used functions as aktualisiere_Subfunctions last set them. Not owned:
    // functions may use each other in a cycle.
    std::vector<std::weak_ptr<TFunktion>> Subfunctions;

private:
    std::string fInputString;
    std::string fFunktionsname;
    std::string fVariable;
    std::string fTerm;
    std::string fFlatterm;
    platform::TColor fLinienfarbe = platform::clBlack;
    platform::TPenStyle fLinienart = platform::psSolid;
    std::uint8_t fStrichstaerke = 0;
    TPunkteModus fPunkteMarkierung = bmverbunden;
    int fParametercount = 0;
    platform::StringList fDependenceParams;
    platform::StringList fUserFunktionen;
    platform::StringList fUserParameters;
    bool fFunktion_Valid = false;
    int fnFu = 0;
    TStatus fStatus = sok;
};

class DependenceCollector;

// While one lives, SetParametercount finds the items that draw a function through an index
// of ItemList instead of walking it, made again when the list's length changed or a message
// box was shown, and sizes their point lists once: nothing else may change ItemList or the
// parameters' value counts while one lives.
class IndexedItemFunctions {
public:
    IndexedItemFunctions();
    IndexedItemFunctions(const IndexedItemFunctions&) = delete;
    IndexedItemFunctions& operator=(const IndexedItemFunctions&) = delete;
    ~IndexedItemFunctions();
};

// While one lives, FindFunctionByName and getFunktionWirdGenutztVonList find names and users
// through indexes of FunctionList instead of walking it. The indexes take in the functions
// appended and the used-function lists written since they were made, and are made again when
// the list shrank or a message box was shown, whose event loop may have changed the list in
// any way: nothing else may change FunctionList while one lives.
class IndexedFunctionLookups {
public:
    IndexedFunctionLookups();
    IndexedFunctionLookups(const IndexedFunctionLookups&) = delete;
    IndexedFunctionLookups& operator=(const IndexedFunctionLookups&) = delete;
    ~IndexedFunctionLookups();
};

// Dependence parameters read for function after function while the document changes at
// most by functions appended to it: each function's list is collected once for all the
// reads, with the same lists and the same "RECURSION DETECTED" as reading each on its own.
class DependenceReads {
public:
    DependenceReads();
    DependenceReads(const DependenceReads&) = delete;
    DependenceReads& operator=(const DependenceReads&) = delete;
    ~DependenceReads();

    // f.getDependenceParams().
    platform::StringList& Of(TFunktion& f);
    // True when a read so far collected f's lists: reading them again looks nothing up.
    bool Collected(const TFunktion& f) const;
    // The functions whose used-function list the last read wrote.
    const std::vector<const TFunktion*>& UsedListsWritten() const;

private:
    std::unique_ptr<DependenceCollector> collector_;
};

// The product of the value counts of the named parameters, as getParameterCount takes it.
int ParameterCountOf(const platform::StringList& names);

// A product of value counts, held at the int limits instead of overflowing.
int SaturatedProduct(int a, int b);

// Splits "A,B,C," into its names: each entry ends with a comma, text after the last comma
// is dropped.
void SplitCommaList(std::string text, platform::StringList& list);
