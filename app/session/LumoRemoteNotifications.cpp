#include "app/session/LumoRemoteNotifications.h"

#include "storage/NSObjectDB.h"

#include <string>

namespace {

// Made by name before any code of this file ran.
const bool lumoRemoteNotificationsRegistered = (foundation::registerClasses<LumoRemoteNotifications>(), true);

// The id's text goes in as one bound value: the quotes around the placeholder belong to the
// format, never to the statement.
std::string idText(const foundation::Value& objId) { return objId.stringValue(); }

} // namespace

LumoRemoteNotifications::LumoRemoteNotifications() { (void)lumoRemoteNotificationsRegistered; }

void LumoRemoteNotifications::createRemoteNotificationsUniqueIdent(std::string_view identifier)
{
    NSObjectDB::createTableUniqueIdent<LumoRemoteNotifications>(identifier);
}

std::vector<LumoRemoteNotifications> LumoRemoteNotifications::selectWithObjId(
    const foundation::Value& objId, std::string_view identifier)
{
    auto rows = NSObjectDB::selectWithPredicate<LumoRemoteNotifications>(
        LumoPredicate::predicateWithFormat("objId = '%@'", idText(objId)), identifier);
    return rows ? std::move(*rows) : std::vector<LumoRemoteNotifications>{};
}

std::optional<LumoRemoteNotifications> LumoRemoteNotifications::remoteNotificationWithObjId(
    const foundation::Value& objId, std::string_view identifier)
{
    std::optional<LumoRemoteNotifications> found;
    for (auto& record : selectWithObjId(objId, identifier))
        if (record.objId.integerValue() == objId.integerValue())
            found = std::move(record);
    return found;
}

void LumoRemoteNotifications::operationWithUniqueIdent(
    std::string_view identifier, const foundation::Value& objId, const foundation::Json& remoteInfo)
{
    LumoRemoteNotifications record;
    record.objId = objId.numberValue();
    record.remoteInfo = foundation::JsonDictionary(remoteInfo);
    if (remoteNotificationWithObjId(objId, identifier))
        updateWithRemoteNotification(record, objId, identifier);
    else
        NSObjectDB::saveUniqueIdent(record, identifier);
}

bool LumoRemoteNotifications::updateWithRemoteNotification(
    const LumoRemoteNotifications& record, const foundation::Value& objId, std::string_view identifier)
{
    // Into the identifier's table, where the record was found: the class's plain table holds
    // none of these rows.
    return NSObjectDB::updateWithPredicate(
        record, LumoPredicate::predicateWithFormat("objId = '%@'", idText(objId)), identifier);
}

void LumoRemoteNotifications::deleteRemoteByObjId(const foundation::Value& objId, std::string_view identifier)
{
    NSObjectDB::deleteWithPredicate<LumoRemoteNotifications>(
        LumoPredicate::predicateWithFormat("WHERE objId = '%@'", idText(objId)), identifier);
}
