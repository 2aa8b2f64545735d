/*
 * Turns object-store calls into single statements on the cache database. Each operation finds the
 * table layout of a class, collects the object's stored values when it writes, and passes both
 * with suffix, predicate and error callback to a fresh executor. The overloads without a suffix
 * forward an empty one, which means the class's plain table. No connection or transaction is
 * shared between calls, so several calls in a row are not atomic together.
 */
#include "storage/NSObjectDB.h"

#include "storage/LumoCurrentUser.h"
#include "storage/LumoDBPath.h"
#include "storage/StoredValues.h"

namespace {

// Without a session user the prefix is a literal text, so uniqueString(42) gives "(null)_42"
// rather than failing.
std::string userText()
{
    const auto user = LumoCurrentUser::userId();
    return user ? std::to_string(*user) : "(null)";
}

} // namespace

std::string NSObjectDB::uniqueString(const std::string& identifier) { return userText() + "_" + identifier; }

std::string NSObjectDB::uniqueString(long long identifier) { return uniqueString(std::to_string(identifier)); }

std::string NSObjectDB::dbPath() { return LumoDBPath::databasePath(); }

// The path is asked for on each call, so an operation uses the database path current at that
// moment.
LumoDBDataExecute NSObjectDB::execute() { return LumoDBDataExecute::dataBaseWith(dbPath()); }

void NSObjectDB::createTable(const foundation::Class& cls) { execute().createTable(storage::layoutOf(cls)); }

void NSObjectDB::createTableUniqueIdent(const foundation::Class& cls, std::string_view suffix)
{
    execute().createTable(storage::layoutOf(cls), suffix);
}

void NSObjectDB::addColum(const foundation::Class& cls, const std::string& property)
{
    execute().addColumn(storage::layoutOf(cls), property);
}

bool NSObjectDB::deleteWithPredicate(const foundation::Class& cls, const LumoPredicate& predicate, const LumoDBErrorCallback& error)
{
    return deleteWithPredicate(cls, predicate, {}, error);
}

bool NSObjectDB::deleteWithPredicate(const foundation::Class& cls, const LumoPredicate& predicate,
    std::string_view unique, const LumoDBErrorCallback& error)
{
    return execute().remove(storage::layoutOf(cls), unique, predicate, error);
}

bool NSObjectDB::dropTable(const foundation::Class& cls) { return execute().dropTabelWith(cls.name()); }

bool NSObjectDB::dropTableWithUnique(const foundation::Class& cls, std::string_view suffix)
{
    // The executor takes a finished table name here, so the suffix is joined on directly:
    // LumoNickName with "_7" names the table LumoNickName_7.
    return execute().dropTabelWith(cls.name() + std::string(suffix));
}

void NSObjectDB::saveWithIfError(const foundation::Object& object, const LumoDBErrorCallback& error)
{
    saveUniqueIdent(object, {}, error);
}

void NSObjectDB::saveUniqueIdent(const foundation::Object& object, std::string_view suffix, const LumoDBErrorCallback& error)
{
    // Values and layout must come from the same object. Its own class picks the table, not the
    // Object type of the parameter.
    const auto values = storage::storedValues(object);
    execute().insert(storage::layoutOf(object.objectClass()), suffix, values, error);
}

bool NSObjectDB::updateWithPredicate(const foundation::Object& object, const LumoPredicate& predicate, const LumoDBErrorCallback& error)
{
    return updateWithPredicate(object, predicate, {}, error);
}

bool NSObjectDB::updateWithPredicate(const foundation::Object& object, const LumoPredicate& predicate,
    std::string_view unique, const LumoDBErrorCallback& error)
{
    const auto values = storage::storedValues(object);
    return execute().update(storage::layoutOf(object.objectClass()), unique, values, predicate, error);
}

bool NSObjectDB::selectRows(const foundation::Class& cls, const LumoPredicate& predicate, std::string_view unique,
    const LumoDBErrorCallback& error, const NewInstance& newInstance)
{
    const auto& layout = storage::layoutOf(cls);
    return execute().select(layout, unique, predicate, error,
        [&](const storage::Statement& row, LumoDBDataExecute::Columns columns) {
            // newInstance() appends a record to the caller's vector and returns a reference that
            // the next append may invalidate, so the row is filled at once and the reference is
            // not kept. If the select fails after some rows, the calling template drops them.
            storage::assignRow(newInstance(), layout, cls, row, columns);
        });
}
