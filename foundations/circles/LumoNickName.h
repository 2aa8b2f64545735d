#pragma once

// The anonymous names of the circles: for each key (a topic's id) the index from which its
// made-up nickname and avatar are derived, kept in the object store's table `LumoNickName` so
// that an anonymous topic keeps its name across displays and launches. The first index proposed
// for a key is stored; every later call gets that one back. Keys match by integer value, so the
// number 12 and the text "12" are the same key. The table is shared by all users of the device
// and is created on first use when the circles tab has not made it yet. Store errors are not
// reported: a key whose index cannot be stored or read gets 0. Main thread.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Value.h"

#include <memory>

class LumoNickName : public foundation::Object {
    LUMO_OBJECT(LumoNickName)
public:
    // The stored index; the callers draw it from 0 to 12.
    long long idx = 0;
    // The key.
    foundation::Number userid;

    // The stored record of the key (the last one that matches), or none.
    static std::shared_ptr<LumoNickName> nickNamesUserId(const foundation::Value& key);
    // The stored index of the key (the first record that matches), 0 when there is none.
    static long long getIdxWithUserId(const foundation::Value& key);
    // The key's index, storing `idx` first when the key has none. A key without a value gets 0
    // and stores nothing.
    static long long getNickNameInfo(const foundation::Value& key, long long idx);
};
BOOST_DESCRIBE_STRUCT(LumoNickName, (foundation::Object), (idx, userid))
