/*
 * Judges a typed answer against its reference, comparing whole texts in order mode and otherwise
 * pairing off the split parts regardless of order.
 */
#include "adventure/records/LumoAdvantureBlankAnswerRule.h"

#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "platform/foundation/text/Strings.h"

#include <string>
#include <vector>

bool LumoAdvantureBlankAnswerRule::isCorrect(std::string_view answer, std::string_view refrence, unsigned long blinkType)
{
    if (answer.empty())
        return false;
    if (blinkType == kInOrder)
        return answer == refrence;
    const std::vector<std::string> parts = foundation::split(answer, LumoExamContentAnswerInfo::kSeparator);
    std::vector<std::string> unused = foundation::split(refrence, LumoExamContentAnswerInfo::kSeparator);
    for (const auto& part : parts) {
        auto match = unused.begin();
        while (match != unused.end() && *match != part)
            ++match;
        if (match == unused.end())
            return false;
        // A matched part is used up: for b, b against a, b the first b removes the reference's b,
        // so the second finds none and the answer is wrong.
        unused.erase(match);
    }
    return true;
}
