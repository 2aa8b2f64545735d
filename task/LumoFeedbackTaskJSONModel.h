#pragma once

// The answer of a feedback task item: the service's envelope with the item under `result`. It
// is filled from the answer, edited by the feedback screen and handed back whole to be
// submitted. Every field is optional and maps the service key of the same name; an absent
// field is never written back. Registered by its class name.
#include "task/FeedbackTaskResultJSONModel.h"

#include <memory>

class LumoFeedbackTaskJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoFeedbackTaskJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    foundation::Text errorCode;
    foundation::Text errorDetail;
    std::shared_ptr<FeedbackTaskResultJSONModel> result;

    LumoFeedbackTaskJSONModel();

    // The integer value of `flag` is not 0.
    bool getFlag() const;
    // Before a submission: every text field of the item and of the user's feedback that holds
    // nothing (absent or null) becomes the empty text, so the request carries every text key.
    // Number fields that hold nothing stay so (a number cannot be the empty text, and 0 would
    // claim a value, an id 0 say); the request leaves them out. Nothing happens without an item.
    void checkOnModelProperty();
};
BOOST_DESCRIBE_STRUCT(
    LumoFeedbackTaskJSONModel, (foundation::Object), (flag, code, msg, errorCode, errorDetail, result))
