#pragma once

// The answers of one question page of a level: six lists read position by position, one
// element per accepted question. A new record holds five empty lists; suitIds stays absent
// until a list is set, and an absent list is never sent. Elements are kept as given:
// problemIds numbers, problemResults texts, userOptionIds / userOptionResults /
// isCorrectResults one-entry dictionaries ({"optionIds": [...]}, {"optionResults": [...]},
// {"optionIsCorrects": [...]}), suitIds numbers. The record is registered by its class name.
//
// The wrapping setters take one plain list per question and store a new list of those
// dictionaries, replacing the whole list; anything but a list stores an empty list.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Reflection.h"

#include <cstddef>
#include <string_view>

class LumoAdvantureContentExamAnswerInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureContentExamAnswerInfo)
public:
    static constexpr const char* kOptionIdsKey = "optionIds";
    static constexpr const char* kOptionResultsKey = "optionResults";
    static constexpr const char* kOptionIsCorrectsKey = "optionIsCorrects";

    // Ids of the answered question groups; absent unless set.
    foundation::JsonList suitIds;
    foundation::JsonList problemIds;
    foundation::JsonList userOptionIds;
    foundation::JsonList problemResults;
    foundation::JsonList userOptionResults;
    foundation::JsonList isCorrectResults;

    // Five empty lists, suitIds absent.
    LumoAdvantureContentExamAnswerInfo();

    // Each element x becomes {"optionIds": x}, {"optionResults": x} or {"optionIsCorrects": x}.
    void setUserOptionIds(const foundation::Json& lists);
    void setUserOptionResults(const foundation::Json& lists);
    void setIsCorrectResults(const foundation::Json& lists);
    // Stored as given.
    void setProblemIds(foundation::JsonList list) { problemIds = std::move(list); }
    void setProblemResults(foundation::JsonList list) { problemResults = std::move(list); }
    void setSuitIds(foundation::JsonList list) { suitIds = std::move(list); }

    // The inner list of a wrapped element, by its key; an empty list when the position or the
    // key is missing.
    static foundation::Json innerList(const foundation::JsonList& wrapped, std::size_t position, std::string_view key);
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureContentExamAnswerInfo, (foundation::Object),
    (suitIds, problemIds, userOptionIds, problemResults, userOptionResults, isCorrectResults))
