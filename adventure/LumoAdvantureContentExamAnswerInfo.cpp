/*
 * Keeps exam answers as parallel lists, where one position stands for one problem. The setters
 * wrap each problem's inner list in an object under a fixed key, and innerList unwraps it again,
 * so both sides must use the same key.
 */
#include "adventure/LumoAdvantureContentExamAnswerInfo.h"

#include <string>

namespace {

// Made by name (from JSON and by the screens) before any code of this file ran.
const bool lumoAdvantureContentExamAnswerInfoRegistered = (foundation::registerClasses<LumoAdvantureContentExamAnswerInfo>(), true);

// With key k, [[1,2],[3]] becomes [{k:[1,2]},{k:[3]}]. Input that isn't an array gives an empty
// list; the elements themselves aren't checked here.
foundation::JsonList lumoAnswerInfoWrapped(const foundation::Json& lists, const char* key)
{
    auto wrapped = foundation::Json::array();
    if (lists.is_array()) {
        for (const auto& element : lists)
            wrapped.push_back(foundation::Json{{key, element}});
    }
    return foundation::JsonList(std::move(wrapped));
}

} // namespace

LumoAdvantureContentExamAnswerInfo::LumoAdvantureContentExamAnswerInfo()
    : problemIds(foundation::JsonList::emptyContainer())
    , userOptionIds(foundation::JsonList::emptyContainer())
    , problemResults(foundation::JsonList::emptyContainer())
    , userOptionResults(foundation::JsonList::emptyContainer())
    , isCorrectResults(foundation::JsonList::emptyContainer())
{
    (void)lumoAdvantureContentExamAnswerInfoRegistered;
}

void LumoAdvantureContentExamAnswerInfo::setUserOptionIds(const foundation::Json& lists)
{
    userOptionIds = lumoAnswerInfoWrapped(lists, kOptionIdsKey);
}

void LumoAdvantureContentExamAnswerInfo::setUserOptionResults(const foundation::Json& lists)
{
    userOptionResults = lumoAnswerInfoWrapped(lists, kOptionResultsKey);
}

void LumoAdvantureContentExamAnswerInfo::setIsCorrectResults(const foundation::Json& lists)
{
    isCorrectResults = lumoAnswerInfoWrapped(lists, kOptionIsCorrectsKey);
}

// Returns a copy, and an empty array for a position past the end, a missing key or a value that
// isn't an array, so callers can loop over the result without checking.
foundation::Json LumoAdvantureContentExamAnswerInfo::innerList(
    const foundation::JsonList& wrapped, std::size_t position, std::string_view key)
{
    const auto& list = wrapped.json();
    if (position >= list.size() || !list[position].is_object())
        return foundation::Json::array();
    const auto found = list[position].find(std::string(key));
    if (found == list[position].end() || !found->is_array())
        return foundation::Json::array();
    return *found;
}
