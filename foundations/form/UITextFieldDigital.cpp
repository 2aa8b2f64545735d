/*
 * Judges an edit by building the text it would leave and matching that whole text against the
 * number pattern.
 */
#include "foundations/form/UITextFieldDigital.h"

#include "platform/foundation/text/Regex.h"
#include "platform/foundation/text/Strings.h"

bool UITextFieldDigital::checkOnTextFieldOldContent(
    std::string_view oldContent, graphics::Range range, std::string_view newString)
{
    if (newString.empty())
        return true;
    // Checked before the cuts below, which rely on both ends of the range lying inside the old
    // text.
    if (!range.fitsIn(foundation::utf16Length(oldContent)))
        return false;
    // Putting "5" over the "2" of "12.3" gives "1" + "5" + ".3", which passes; adding "5" after
    // "1.25" gives "1.255", which is refused.
    std::string result = foundation::utf16SubstringTo(oldContent, range.location);
    result += newString;
    result += foundation::utf16SubstringFrom(oldContent, range.end());
    return isValid(result, kNumberPattern);
}

bool UITextFieldDigital::isValid(std::string_view text, std::string_view regex)
{
    // The usual pattern is compiled once and kept, as this check runs for each edit that inserts
    // text; other patterns are compiled per call.
    if (regex == kNumberPattern) {
        static const foundation::Regex number(kNumberPattern);
        return number.matches(text);
    }
    return foundation::Regex(regex).matches(text);
}
