#pragma once
// Builds the source text of UnicodeHelper's tables from the Unicode character database (the UnicodeData
// text: one code point per line, 15 fields separated by ';'). The program itself never runs it; the
// tables compiled into UnicodeHelper are its output.
class File;
class StringBuilder;

class UnicodeTableGenerator {
public:
    // Reads the database from the stream one byte at a time and appends the table definitions and the
    // matching static member declarations. False, with neither builder touched, when a line does not
    // parse (fewer than 15 fields, or a category or bidirectional class outside the known lists) or
    // the data needs more property records than the attribute word can index.
    static bool Generate(File& database, StringBuilder& definitions, StringBuilder& declarations);
};
