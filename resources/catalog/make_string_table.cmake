# Turns the catalogue texts into the program's compiled-in string table.
# Run as: cmake -DGERMAN=<file> -DENGLISH=<file> -DOUTPUT=<file.cpp> -P make_string_table.cmake
#
# A catalogue file holds one entry a line: its number (0..999), then its lines, each in
# double quotes; the lines are joined by line feeds. Lines starting with "#" are comments.
# Numbers must rise, so the table comes out sorted by identifier.

# Appends the entries of one file, at identifier offset + number, to the variable out_var.
function(append_catalog file offset out_var)
    file(READ "${file}" content)
    # Keep the texts away from CMake's list syntax while the file is split into lines.
    string(REPLACE "\\" "<backslash>" content "${content}")
    string(REPLACE ";" "<semicolon>" content "${content}")
    string(REPLACE "[" "<lbracket>" content "${content}")
    string(REPLACE "]" "<rbracket>" content "${content}")
    string(REPLACE "\r" "" content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(entries "${${out_var}}")
    set(previous -1)
    foreach(line IN LISTS lines)
        if(line STREQUAL "" OR line MATCHES "^#")
            continue()
        endif()
        if(NOT line MATCHES "^([0-9]+)(( \"[^\"]*\")+)$")
            message(FATAL_ERROR "${file}: not an entry: ${line}")
        endif()
        set(number "${CMAKE_MATCH_1}")
        set(pieces "${CMAKE_MATCH_2}")
        if(number GREATER 999 OR NOT number GREATER previous)
            message(FATAL_ERROR "${file}: number ${number} out of range or not rising")
        endif()
        set(previous "${number}")
        string(REGEX REPLACE "^ \"(.*)\"$" "\\1" text "${pieces}")
        string(REPLACE "\" \"" "\\n" text "${text}")
        math(EXPR id "${offset} + ${number}")
        string(APPEND entries "    {${id}, \"${text}\"},\n")
    endforeach()
    set(${out_var} "${entries}" PARENT_SCOPE)
endfunction()

set(entries "")
append_catalog("${GERMAN}" 40000 entries)
append_catalog("${ENGLISH}" 50000 entries)
string(REPLACE "<backslash>" "\\\\" entries "${entries}")
string(REPLACE "<semicolon>" ";" entries "${entries}")
string(REPLACE "<lbracket>" "[" entries "${entries}")
string(REPLACE "<rbracket>" "]" entries "${entries}")

set(source "// Generated from the catalogue texts under resources/catalog; edit those instead.
#include \"model/string_table.h\"

namespace {

constexpr StringTableEntry kEntries[] = {
${entries}};

}  // namespace

std::span<const StringTableEntry> StringTableEntries() { return kEntries; }
")
file(WRITE "${OUTPUT}" "${source}")
