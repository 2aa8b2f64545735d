#pragma once

// The answers of one question page of a level: six lists read position by position, one
// element per accepted question. A new record holds five empty lists; suitIds stays absent
// until a list is set, and an absent list is never sent. Elements are kept as given:
// problemIds numbers, problemResults texts, userOptionIds / userOptionResults /
// isCorrectResults one-entry dictionaries ({"optionIds": [...]}, {"optionResults": [...]},
// {"optionIsCorrects": [...]}), suitIds numbers. The record is registered by its class name.
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Reflection.h"

class LumoAdvantureContentExamAnswerInfo : public foundation::Object {
    LUMO_OBJECT(LumoAdvantureContentExamAnswerInfo)
public:
    // Ids of the answered question groups; absent unless set.
    foundation::JsonList suitIds;
    foundation::JsonList problemIds;
    foundation::JsonList userOptionIds;
    foundation::JsonList problemResults;
    foundation::JsonList userOptionResults;
    foundation::JsonList isCorrectResults;

    // Five empty lists, suitIds absent.
    LumoAdvantureContentExamAnswerInfo();
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureContentExamAnswerInfo, (foundation::Object),
    (suitIds, problemIds, userOptionIds, problemResults, userOptionResults, isCorrectResults))
