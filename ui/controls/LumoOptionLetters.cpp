/*
 * Builds the letters from last to first, then reverses them.
 */
#include "ui/controls/LumoOptionLetters.h"

#include <algorithm>

std::string LumoOptionLetters::letterAtIndex(long index)
{
    if (index < 0)
        return {};
    // Bijective base 26: 0 -> "A", 25 -> "Z", 26 -> "AA".
    std::string letters;
    // Unsigned, so adding 1 to the largest long cannot overflow.
    unsigned long long n = static_cast<unsigned long long>(index) + 1;
    while (n > 0) {
        // Index 27: n is 28, then 27 gives "B" and leaves 1, then 0 gives "A": "AB".
        --n;
        letters.push_back(static_cast<char>('A' + n % 26));
        n /= 26;
    }
    std::reverse(letters.begin(), letters.end());
    return letters;
}
