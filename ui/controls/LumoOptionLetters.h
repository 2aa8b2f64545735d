#pragma once

// The letters of answer options, the one source of them for every list, result and answer
// sheet: "A" to "Z", then "AA", "AB", ... "AZ", "BA", ... as spreadsheet columns are named, so
// every option of a question of any length gets a letter of its own.
#include <string>

class LumoOptionLetters {
public:
    // The letter of the option at a zero-based index; the empty text for a negative index.
    static std::string letterAtIndex(long index);
};
