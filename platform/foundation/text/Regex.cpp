/*
 * Compiles patterns with ICU and runs them over UTF-8 texts. The constructor keeps the compiled
 * pattern behind a type-erased shared pointer, which patternOf casts back. Each search converts
 * its text to UTF-16 and makes a matcher of its own through matcherFor, so concurrent searches
 * share just the immutable pattern. Successful finds pass through matchOf, which copies ranges and
 * texts out before the matcher and its input go away.
 */
#include "platform/foundation/text/Regex.h"

#include "platform/foundation/text/IcuSupport.h"

#include <unicode/regex.h>

namespace foundation {
namespace {

using icu_support::unicode;
using icu_support::utf8;

// The cast holds because the constructor stores nothing but an icu::RegexPattern here; an invalid
// pattern stays null, which matcherFor turns into a null matcher.
const icu::RegexPattern* patternOf(const std::shared_ptr<const void>& pattern)
{
    return static_cast<const icu::RegexPattern*>(pattern.get());
}

uint32_t flagsOf(unsigned options)
{
    uint32_t flags = 0;
    if (options & Regex::CaseInsensitive)
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options & Regex::DotMatchesNewlines)
        flags |= UREGEX_DOTALL;
    if (options & Regex::Multiline)
        flags |= UREGEX_MULTILINE;
    return flags;
}

// A matcher over the text; the text must outlive it.
std::unique_ptr<icu::RegexMatcher> matcherFor(const icu::RegexPattern* pattern, const icu::UnicodeString& text)
{
    if (!pattern)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
    return U_SUCCESS(status) ? std::move(matcher) : nullptr;
}

// Call it just after a successful find(), with the same string the matcher was made over, since
// the ranges index into it. Group n lands at index n - 1 of both vectors: "(a)|(b)" on "b" gives a
// not-found range with "" for group 1, then {0, 1} with "b" for group 2.
Regex::Match matchOf(icu::RegexMatcher& matcher, const icu::UnicodeString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    Regex::Match match;
    auto rangeOf = [&](int32_t group) -> Range {
        int32_t start = matcher.start(group, status);
        int32_t end = matcher.end(group, status);
        // ICU reports -1 as the start of a group that took no part in the match.
        if (U_FAILURE(status) || start < 0)
            return {};
        return {static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)};
    };
    auto textOf = [&](Range range) {
        return range.found() ? utf8(text.tempSubString(static_cast<int32_t>(range.location),
                                   static_cast<int32_t>(range.length)))
                             : std::string();
    };
    match.range = rangeOf(0);
    match.text = textOf(match.range);
    for (int32_t group = 1; group <= matcher.groupCount(); ++group) {
        match.groups.push_back(rangeOf(group));
        match.groupTexts.push_back(textOf(match.groups.back()));
    }
    return match;
}

} // namespace

Regex::Regex(std::string_view pattern, unsigned options) : source_(pattern)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError error;
    std::shared_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(unicode(pattern), flagsOf(options), error, status));
    // The shared pointer remembers how to delete an icu::RegexPattern even after conversion to
    // const void. On failure pattern_ stays null, which is what valid() tests.
    if (U_SUCCESS(status))
        pattern_ = std::move(compiled);
}

std::optional<Regex> Regex::compile(std::string_view pattern, unsigned options)
{
    Regex regex(pattern, options);
    if (!regex.valid())
        return std::nullopt;
    return regex;
}

bool Regex::matches(std::string_view text) const
{
    icu::UnicodeString input = unicode(text);
    auto matcher = matcherFor(patternOf(pattern_), input);
    UErrorCode status = U_ZERO_ERROR;
    return matcher && matcher->matches(status) && U_SUCCESS(status);
}

bool Regex::contains(std::string_view text) const
{
    icu::UnicodeString input = unicode(text);
    auto matcher = matcherFor(patternOf(pattern_), input);
    return matcher && matcher->find();
}

std::optional<Regex::Match> Regex::firstMatch(std::string_view text) const
{
    icu::UnicodeString input = unicode(text);
    auto matcher = matcherFor(patternOf(pattern_), input);
    if (!matcher || !matcher->find())
        return std::nullopt;
    return matchOf(*matcher, input);
}

std::vector<Regex::Match> Regex::findAll(std::string_view text) const
{
    std::vector<Match> matches;
    icu::UnicodeString input = unicode(text);
    auto matcher = matcherFor(patternOf(pattern_), input);
    // Each find() resumes after the previous match, and ICU steps past empty matches, so the loop
    // ends. "\d+" on "a1b22" gives {1, 1} and {3, 2}.
    while (matcher && matcher->find())
        matches.push_back(matchOf(*matcher, input));
    return matches;
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacementTemplate) const
{
    icu::UnicodeString input = unicode(text);
    auto matcher = matcherFor(patternOf(pattern_), input);
    if (!matcher)
        return std::string(text);
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = matcher->replaceAll(unicode(replacementTemplate), status);
    // A template ICU rejects, such as one naming a group the pattern lacks, leaves the text as it
    // was.
    return U_SUCCESS(status) ? utf8(result) : std::string(text);
}

} // namespace foundation
