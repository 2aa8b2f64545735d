/*
 * Rewrites and searches texts through a few shared steps. The symbol and marker filters all end in
 * filterPlaceholderWithString, while getRangeStr supplies the occurrence positions that
 * composeAgainToString styles. Blank filling goes through two intermediate markers, so that
 * filled, unanswered and surplus blanks can be told apart until the last step.
 */
#include "app/helpers/NSStringFiltration.h"

#include "platform/foundation/text/Regex.h"
#include "platform/graphics/Font.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

// A pattern that matches the text literally.
std::string literalPattern(std::string_view text)
{
    std::string pattern;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Letters and digits stay bare, because a backslash would give some of them a meaning of
        // their own, as in "\d". Bytes from 0x80 up belong to multi-byte UTF-8 characters, which a
        // backslash between them would break. "1+a" becomes "1\+a".
        if (byte < 0x80 && !std::isalnum(byte))
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

} // namespace

std::string NSStringFiltration::filtrationSpaceWithString(std::string_view text)
{
    return foundation::replaceAll(text, " ", "");
}

std::string NSStringFiltration::filtrationSpecialCharactersWithString(std::string_view text, std::string_view symbol)
{
    return filterPlaceholderWithString(text, symbol, "");
}

std::string NSStringFiltration::filterTYPlaceholderWithString(std::string_view text)
{
    return filterTYPlaceholderWithString(text, kSpacesPlaceholder);
}

std::string NSStringFiltration::filterTYPlaceholderWithString(std::string_view text, std::string_view fields)
{
    return filterPlaceholderWithString(text, fields, kFieldMarker);
}

std::string NSStringFiltration::filterPlaceholderWithString(
    std::string_view text, std::string_view symbol, std::string_view result)
{
    // An empty symbol leaves the text as it is, and this holds for the filters that call this
    // method too.
    if (symbol.empty())
        return std::string(text);
    return foundation::replaceAll(text, symbol, result);
}

std::string NSStringFiltration::insertPlaceholderInHeaderWithString(std::string_view text)
{
    return std::string(kSpacesPlaceholder) + std::string(text);
}

std::string NSStringFiltration::insertPlaceholderInFooterWithString(std::string_view text)
{
    return std::string(text) + kSpacesPlaceholder;
}

std::string NSStringFiltration::captureStringForRange(std::string_view text, foundation::Range range)
{
    return foundation::utf16Substring(text, range);
}

bool NSStringFiltration::checkOnStringLengthGTRZero(std::string_view text)
{
    // Only U+0020 is removed before the test, so a text of tabs or line breaks counts as having
    // content.
    return !filtrationSpaceWithString(text).empty();
}

std::optional<std::vector<std::size_t>> NSStringFiltration::getRangeStr(
    std::string_view text, std::string_view findText)
{
    if (findText.empty())
        return std::nullopt;
    // The search text is user-like content, so it is escaped first: "a.b" finds "A.B" but not
    // "axb".
    const foundation::Regex pattern(literalPattern(findText), foundation::Regex::CaseInsensitive);
    std::vector<std::size_t> positions;
    // Searching "aa" in "aaa" gives position 0 alone, since the next search starts after the
    // match.
    for (const auto& match : pattern.findAll(text))
        positions.push_back(match.range.location);
    if (positions.empty())
        return std::nullopt;
    return positions;
}

bool NSStringFiltration::checkOnStringIsHttp(const foundation::Value& value)
{
    // The pattern is compiled once, on the first call, and reused. A value that holds no text
    // gives a null pointer below and the answer false.
    static const foundation::Regex address(R"(^https?://([\w-]+.)+[\w-]+(/[\w-./?%&=]*)?$)");
    const auto* text = value.text();
    return text && address.matches(*text);
}

std::string NSStringFiltration::filterLengthIsZeroForString(const foundation::Text& text)
{
    return isLengthForString(text) ? text.str() : std::string();
}

bool NSStringFiltration::isLengthForString(const foundation::Text& text) { return !text.empty(); }

std::optional<std::string> NSStringFiltration::replaceStringOfRangeStr(std::string_view questionText,
    const std::vector<std::string>& results, std::string_view findText, std::string_view placeholder)
{
    if (questionText.empty() || findText.empty() || placeholder.empty())
        return std::nullopt;
    // With placeholder "__" and answers "2" and "", the text "1+1=__, 2+2=__" first becomes
    // "1+1=填空题, 2+2=填空题", then "1+1=2, 2+2=[%%]", and at the end "1+1=2, 2+2=__".
    std::string text = foundation::replaceAll(questionText, placeholder, kBlankMarker);
    const std::string_view blank = kBlankMarker;
    std::size_t from = 0;
    for (const auto& answer : results) {
        // Running out of blanks ends the loop and leaves further answers unused.
        const std::size_t at = text.find(blank, from);
        if (at == std::string::npos)
            break;
        // An empty answer gets a marker of its own, so the last step can turn it back into the
        // placeholder without touching the blanks that had no answer.
        const std::string_view filling
            = answer.empty() ? std::string_view(kEmptyAnswerMarker) : std::string_view(answer);
        text.replace(at, blank.size(), filling);
        // Continuing after the inserted answer keeps an answer that itself contains "填空题" from
        // being filled by the next one.
        from = at + filling.size();
    }
    return foundation::replaceAll(text, kEmptyAnswerMarker, placeholder);
}

std::optional<graphics::AttributedString> NSStringFiltration::composeAgainToString(
    const foundation::Text& text, const std::vector<std::string>& results)
{
    if (text.isNothing())
        return std::nullopt;
    graphics::AttributedString styled(text.str());
    graphics::TextAttributes marking;
    marking.underlineStyle = graphics::underline::single;
    marking.foregroundColor = graphics::Color::rgb(86, 185, 255);
    marking.font = graphics::Font::system(15);
    for (const auto& answer : results) {
        // Positions come from the plain text, which styling does not alter, so they stay valid for
        // later answers. An answer that is empty or does not occur is passed over.
        const auto positions = getRangeStr(text.str(), answer);
        if (!positions)
            continue;
        // Attribute ranges count UTF-16 units, not bytes: "课程" has length 2 here although it takes
        // 6 bytes in UTF-8.
        const std::size_t length = foundation::utf16Length(answer);
        for (std::size_t position : *positions) {
            // The marking sets no underline colour, so any colour already on the range is cleared
            // first.
            styled.removeAttribute(graphics::AttributeKey::UnderlineColor, {position, length});
            styled.addAttributes(marking, {position, length});
        }
    }
    return styled;
}

std::optional<std::string> NSStringFiltration::stringWithActivityTyp(std::string_view code)
{
    // Codes are compared exactly, letter case included: "LINK" gives "链接", while "link" gives
    // nothing.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kLabels{
        {{"KC", "课程"}, {"TP", "投票"}, {"DY", "调研"}, {"LX", "练习"}, {"CP", "测评"}, {"KS", "考试"}, {"GQ", "关卡"},
            {"LINK", "链接"}, {"CJ", "抽奖"}, {"HD", "活动"}}};
    for (const auto& [key, label] : kLabels)
        if (key == code)
            return std::string(label);
    return std::nullopt;
}
