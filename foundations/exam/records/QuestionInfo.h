#pragma once

// A question of the older paper format, in one of two forms: the answer form (with `type`:
// options as {option, selected}, the right answer as sent) or the choice form (options as {id,
// option, and selected, userSelected, rate when sent}, the right answer as the letters of the
// choices marked correct).
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

class QuestionInfo : public foundation::Object {
    LUMO_OBJECT(QuestionInfo)
public:
    foundation::Value questionId;
    foundation::Value questionType;
    foundation::Text title;
    // Dictionaries, in the order sent.
    foundation::JsonList options = foundation::JsonList::emptyContainer();
    foundation::Text analysis;
    foundation::Text rightAnswer;

    void parseDataFromDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(QuestionInfo, (foundation::Object), (questionId, questionType, title, options, analysis, rightAnswer))
