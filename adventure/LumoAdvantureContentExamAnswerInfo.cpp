#include "adventure/LumoAdvantureContentExamAnswerInfo.h"

namespace {

// Made by name (from JSON and by the screens) before any code of this file ran.
const bool lumoAdvantureContentExamAnswerInfoRegistered = (foundation::registerClasses<LumoAdvantureContentExamAnswerInfo>(), true);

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
