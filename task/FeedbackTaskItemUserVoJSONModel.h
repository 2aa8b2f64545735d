#pragma once

// The user's feedback on one task item: the completion percentage, the written summary, the
// uploaded photos and the place. Every field is optional and maps the service key of the same
// name; an absent field is never written back. Registered by its class name.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <optional>
#include <string>
#include <vector>

class FeedbackTaskItemUserVoJSONModel : public foundation::Object {
    LUMO_OBJECT(FeedbackTaskItemUserVoJSONModel)
public:
    // The feedback record.
    foundation::Number id;
    // The user's task record (the service spells it with a small "t").
    foundation::Number usertaskId;
    // The task item.
    foundation::Number itemId;
    // Milliseconds since 1970.
    foundation::Number startTime;
    foundation::Number finishTime;
    foundation::Number state;
    // 0 to 100.
    foundation::Number completionRate;
    foundation::Text remarks;
    // The photos' addresses, each preceded by a comma.
    foundation::Text imageUrlSet;
    foundation::Text address;

    FeedbackTaskItemUserVoJSONModel();

    // The integer value of `state`.
    long long getCompleteState() const;
    // The reported percentage is 100.
    bool isCompleted() const;
    // The photos' addresses in order: `imageUrlSet` split at "," with the empty parts dropped.
    // Nothing when `imageUrlSet` is empty.
    std::optional<std::vector<std::string>> getImageUrls() const;
};
BOOST_DESCRIBE_STRUCT(FeedbackTaskItemUserVoJSONModel, (foundation::Object),
    (id, usertaskId, itemId, startTime, finishTime, state, completionRate, remarks, imageUrlSet, address))
