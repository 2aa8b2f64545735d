#pragma once

// A remote notification kept by the object id it is about: the payload as received and the id,
// stored by the object store in a table of its own per identifier (the caller's choice, such
// as a user id).
//
// What it guarantees:
// - One row per object id and identifier: saving again for an id that is stored replaces the
//   payload of that row in the identifier's table.
// - Identifiers are apart: a record stored under one is never seen, changed or deleted under
//   another.
// - Object ids reach SQL only as bound values, so an id holding quotes selects, changes and
//   deletes nothing but the rows whose id equals it.
// Errors of the object store are not reported. Main thread.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Value.h"

#include <optional>
#include <string_view>
#include <vector>

class LumoRemoteNotifications : public foundation::Object {
    LUMO_OBJECT(LumoRemoteNotifications)
public:
    // The notification payload as received.
    foundation::JsonDictionary remoteInfo;
    // The id of the object the notification is about.
    foundation::Number objId;

    LumoRemoteNotifications();

    // Creates the identifier's table when it is missing.
    static void createRemoteNotificationsUniqueIdent(std::string_view identifier);
    // The stored records whose id equals the object id (a number or its text), in stored order.
    static std::vector<LumoRemoteNotifications> selectWithObjId(
        const foundation::Value& objId, std::string_view identifier);
    // The last of those whose id has the object id's integer value; nothing when none has.
    static std::optional<LumoRemoteNotifications> remoteNotificationWithObjId(
        const foundation::Value& objId, std::string_view identifier);
    // Stores the payload under the object id: replaces the stored record's payload when there
    // is one, else adds a record.
    static void operationWithUniqueIdent(
        std::string_view identifier, const foundation::Value& objId, const foundation::Json& remoteInfo);
    // Writes the record over the rows of the object id in the identifier's table; whether the
    // statement ran.
    static bool updateWithRemoteNotification(
        const LumoRemoteNotifications& record, const foundation::Value& objId, std::string_view identifier);
    // Deletes the rows of the object id from the identifier's table.
    static void deleteRemoteByObjId(const foundation::Value& objId, std::string_view identifier);
};
BOOST_DESCRIBE_STRUCT(LumoRemoteNotifications, (foundation::Object), (remoteInfo, objId))
