/*
 * Reads and writes typed values in the standard settings store. Plain reads fetch the value
 * through objectForKey and narrow it to the kind asked for; archive reads add a step that decodes
 * stored data. Writes run the other way, archiving first where needed and ending in setObject. The
 * class holds no data of its own, so setter and getter meet only through the key: what an
 * archiving setter wrote must be read by its archive counterpart.
 */
#include "storage/LumoUserDefaults.h"

#include "platform/foundation/files/SettingsStore.h"

#include <algorithm>

namespace {

foundation::SettingsStore& store() { return foundation::SettingsStore::standard(); }

foundation::Value unarchive(const foundation::Value& stored)
{
    // A stored value that is not data, such as a plain text, counts as no archive and gives
    // nothing.
    const auto* data = stored.data();
    return data ? foundation::KeyedUnarchiver::unarchive(*data) : foundation::Value();
}

} // namespace

LumoUserDefaults& LumoUserDefaults::sharedUserDefaules()
{
    // Created on first use and not deleted, so it stays valid while other static objects are
    // destroyed at exit.
    static LumoUserDefaults* instance = new LumoUserDefaults();
    return *instance;
}

foundation::Value LumoUserDefaults::objectForKey(std::string_view key) { return store().object(key); }

bool LumoUserDefaults::setObject(foundation::Value value, std::string_view key)
{
    return store().setObject(key, std::move(value));
}

void LumoUserDefaults::removeObjectForKey(std::string_view key) { store().removeObject(key); }

void LumoUserDefaults::removeAllObjects() { store().removeAll(); }

void LumoUserDefaults::removeLogoutKeys()
{
    // Each key goes in its own store call, so an interruption leaves the later keys in place. Keys
    // outside the list, such as kLoginResultInfo and kFontSize, survive logout.
    for (const auto key : kLogoutRemovedKeys)
        removeObjectForKey(key);
}

foundation::Text LumoUserDefaults::stringForKey(std::string_view key)
{
    const auto value = objectForKey(key);
    // The kind is checked first so that containers, data and dates read as nothing instead of
    // being turned into text; a stored number 3 gives "3".
    if (value.text() || value.number())
        return value.textValue();
    return {};
}

foundation::Value::Array LumoUserDefaults::arrayForKey(std::string_view key)
{
    auto value = objectForKey(key);
    auto* array = value.array();
    // The value is this call's own copy, so its array can be moved out.
    return array ? std::move(*array) : foundation::Value::Array();
}

void LumoUserDefaults::setArray(foundation::Value::Array array, std::string_view key) { setObject(std::move(array), key); }

foundation::Value::Dictionary LumoUserDefaults::dictionaryForKey(std::string_view key)
{
    auto value = objectForKey(key);
    auto* dictionary = value.dictionary();
    return dictionary ? std::move(*dictionary) : foundation::Value::Dictionary();
}

void LumoUserDefaults::setDictionary(foundation::Value::Dictionary dictionary, std::string_view key)
{
    setObject(std::move(dictionary), key);
}

std::vector<foundation::Value> LumoUserDefaults::setForKey(std::string_view key)
{
    // Keeps the first of equal members in stored order: a, b, a gives a, b. The linear search
    // needs only equality, not hashing or ordering, but its cost grows with the square of the
    // member count, so it suits small sets.
    std::vector<foundation::Value> members;
    for (auto& element : arrayForKey(key))
        if (std::ranges::find(members, element) == members.end())
            members.push_back(std::move(element));
    return members;
}

void LumoUserDefaults::setSet(const std::vector<foundation::Value>& members, std::string_view key)
{
    setArray(foundation::Value::Array(members.begin(), members.end()), key);
}

foundation::Value LumoUserDefaults::unArchiveObjectForKey(std::string_view key) { return unarchive(objectForKey(key)); }

bool LumoUserDefaults::setArchivedObject(const foundation::Value& object, std::string_view key)
{
    return setObject(foundation::KeyedArchiver::archivedData(object), key);
}

std::optional<foundation::Date> LumoUserDefaults::unArchiveDateForKey(std::string_view key)
{
    const auto value = unArchiveObjectForKey(key);
    if (const auto* date = value.date())
        return *date;
    return std::nullopt;
}

void LumoUserDefaults::setArchiveDate(foundation::Date date, std::string_view key) { setArchivedObject(date, key); }

foundation::Value::Array LumoUserDefaults::unArchiveArrayForKey(std::string_view key)
{
    foundation::Value::Array objects;
    for (const auto& element : arrayForKey(key)) {
        auto object = unarchive(element);
        // One unreadable element discards the whole result: if the second of three fails, the
        // caller gets an empty array, not the two others.
        if (object.isNothing())
            return {};
        objects.push_back(std::move(object));
    }
    return objects;
}

void LumoUserDefaults::setArchivedArray(const foundation::Value::Array& objects, std::string_view key)
{
    foundation::Value::Array archives;
    archives.reserve(objects.size());
    // Each element becomes an archive of its own, so arrayForKey on this key would give raw data
    // blocks.
    for (const auto& object : objects)
        archives.emplace_back(foundation::KeyedArchiver::archivedData(object));
    setArray(std::move(archives), key);
}
