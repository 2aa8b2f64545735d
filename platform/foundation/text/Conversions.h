#pragma once

// The numeric and truth readings of texts and the text form of numbers, as the server's values
// are read everywhere:
// - a text's integer or decimal reading is its leading number after white space ("12abc" is 12,
//   "abc" is 0); integers saturate instead of overflowing;
// - a text's truth reading is YES when, after white space, an optional sign and leading zeros,
//   it starts with Y, y, T, t or a digit 1-9 ("YES", "true", "1"; not "NO", "0", "");
// - the text form of a number writes integral values without a decimal point (1.0 is "1").
#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

long long integerValueOf(std::string_view text);
int intValueOf(std::string_view text);
double doubleValueOf(std::string_view text);
bool boolValueOf(std::string_view text);

// True when the whole text (white space around it allowed) is one decimal number.
bool isNumberText(std::string_view text);

std::string numberText(long long value);
std::string numberText(unsigned long long value);
std::string numberText(double value);

// A double read as an integer: truncated toward zero, saturating, NaN as 0.
long long truncatedInteger(double value);

} // namespace foundation
