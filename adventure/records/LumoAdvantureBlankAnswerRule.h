#pragma once

// Whether a fill-in answer is right, the one rule of the level game (answer circles and
// scoring alike). Answer and reference hold the blanks joined with "@lu$mo@". In order mode
// (`blinkType` 2) the answer must equal the reference exactly. Otherwise every blank of the
// answer must match a part of the reference, each part matching at most one blank, so the
// same text typed into two blanks never counts twice; an empty answer is wrong.
#include <string_view>

class LumoAdvantureBlankAnswerRule {
public:
    static constexpr unsigned long kInOrder = 2;

    static bool isCorrect(std::string_view answer, std::string_view refrence, unsigned long blinkType);
};
