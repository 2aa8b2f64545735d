/*
 * Fills one friend's fields from a server entry and then runs the null replacement over the
 * finished object.
 */
#include "personal/friends/MyFriendsInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

namespace {
const bool myFriendsInfoRegistered = (foundation::registerClasses<MyFriendsInfo>(), true);
} // namespace

MyFriendsInfo::MyFriendsInfo(const foundation::Json& dictionary)
{
    (void)myFriendsInfoRegistered;
    const foundation::JsonReader entry(dictionary);
    userId = entry["userId"].number();
    // This key and the avatar's differ from the field names; jsonKeys() in the header repeats both
    // spellings, so change them together.
    nickname = entry["nickName"].text();
    headURL = entry["avasterURL"].text();
    level = entry["level"].number();
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}
