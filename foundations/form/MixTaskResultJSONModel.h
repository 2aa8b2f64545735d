#pragma once

// A form: its definition (the field containers in display order) with the user's values, and
// the persons it goes to. The form's id and object kind arrive as digit texts and stay texts;
// ids of the task and times are numbers. Every field is optional and maps the service key of
// the same name; an absent field is never written back, so the form goes back to the service
// with exactly the keys it holds, at every level. Registered by its class name.
#include "foundations/form/MixTaskContainersJSONModel.h"
#include "foundations/form/MixTaskFeedbackUsersJSONModel.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"

#include <memory>
#include <optional>
#include <vector>

class MixTaskResultJSONModel : public foundation::Object {
    LUMO_OBJECT(MixTaskResultJSONModel)
public:
    using FeedbackUsers = std::vector<std::shared_ptr<MixTaskFeedbackUsersJSONModel>>;
    using Containers = std::vector<std::shared_ptr<MixTaskContainersJSONModel>>;

    foundation::Text id;
    // The task's title.
    foundation::Text name;
    foundation::Text icon;
    foundation::Text usedType;
    // The kind of object the form belongs to, digits.
    foundation::Text objType;
    // The task's description.
    foundation::Text remarks;
    foundation::Number taskId;
    foundation::Number taskItemId;
    // Milliseconds since 1970.
    foundation::Number beginTime;
    foundation::Number endTime;
    foundation::Number taskItemUserId;
    foundation::JsonList userIds;
    foundation::Number objId;
    // The report's title.
    foundation::Text taskItemObjName;
    // Absent unless given, so an absent list is never written back.
    std::optional<FeedbackUsers> feedbackUsers;
    std::optional<Containers> containers;

    MixTaskResultJSONModel();

    // The integer value of `objType`.
    long long getObjType() const;
    // `endTime` holds a value and lies before the present millisecond of the process clock
    // (equal is still in time).
    bool isTaskTimeOut() const;

    // A new form holding the same values: the copy's lists hold the same person and container
    // records as this form's, so a change to a field through either shows in both. The form
    // screens keep an independent copy by writing the envelope to JSON and mapping it again.
    std::shared_ptr<MixTaskResultJSONModel> copySelfByZone() const;
    std::shared_ptr<MixTaskResultJSONModel> copyWithZone() const { return copySelfByZone(); }
    std::shared_ptr<MixTaskResultJSONModel> mutableCopyWithZone() const { return copySelfByZone(); }

    // A new list with the dictionary of each person of feedbackUsers, in order, holding the
    // person's present keys; empty when there are none.
    foundation::Json usersToDictionarys() const;
    // A new list with the dictionary of each container, in order: fieldType when present and
    // the field with its present keys, nested records included; empty when there are none.
    foundation::Json containersToDictionarys() const;
};
BOOST_DESCRIBE_STRUCT(MixTaskResultJSONModel, (foundation::Object),
    (id, name, icon, usedType, objType, remarks, taskId, taskItemId, beginTime, endTime, taskItemUserId, userIds, objId,
        taskItemObjName, feedbackUsers, containers))
