#pragma once

// The object store: any reflected record class keeps its instances in a table of its own in
// "LumoData.sqlite". The table is named after the class, optionally followed directly by a
// suffix (per user, per exam, per level); its columns are an "id" key and the class's own
// properties, typed by the type map. Class operations work on a whole table, object operations
// on one object (in the table of the object's class).
//
//     NSObjectDB::createTable<LumoNickName>();
//     NSObjectDB::saveWithIfError(nick);
//     auto rows = NSObjectDB::selectWithPredicate<LumoNickName>(
//         LumoPredicate::predicateWithFormat("userId = '%@'", userId));
//
// Every operation runs one statement on its own connection (LumoDBDataExecute); every value is
// bound. A suffix that is not made of letters, digits and "_" is refused through the error
// callback. Selects give nothing (not an empty list) when the table cannot be read.
#include "storage/LumoDBDataExecute.h"
#include "storage/LumoDBError.h"
#include "storage/LumoPredicate.h"

#include "platform/foundation/values/Reflection.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NSObjectDB {
public:
    // The session user's id, "_" and the identifier ("7_42"); "(null)" stands for no user.
    static std::string uniqueString(const std::string& identifier);
    static std::string uniqueString(long long identifier);
    // The database file.
    static std::string dbPath();
    // A new executor for the database file.
    static LumoDBDataExecute execute();

    // Class operations.
    static void createTable(const foundation::Class& cls);
    static void createTableUniqueIdent(const foundation::Class& cls, std::string_view suffix);
    static void addColum(const foundation::Class& cls, const std::string& property);
    // The predicate's text carries its own "WHERE"; without one every row goes.
    static bool deleteWithPredicate(
        const foundation::Class& cls, const LumoPredicate& predicate, const LumoDBErrorCallback& error = {});
    static bool deleteWithPredicate(const foundation::Class& cls, const LumoPredicate& predicate,
        std::string_view unique, const LumoDBErrorCallback& error = {});
    static bool dropTable(const foundation::Class& cls);
    static bool dropTableWithUnique(const foundation::Class& cls, std::string_view suffix);

    template <class M>
    static void createTable() { createTable(foundation::classOf<M>()); }
    template <class M>
    static void createTableUniqueIdent(std::string_view suffix) { createTableUniqueIdent(foundation::classOf<M>(), suffix); }
    template <class M>
    static void addColum(const std::string& property) { addColum(foundation::classOf<M>(), property); }
    template <class M>
    static bool deleteWithPredicate(const LumoPredicate& predicate, const LumoDBErrorCallback& error = {})
    {
        return deleteWithPredicate(foundation::classOf<M>(), predicate, error);
    }
    template <class M>
    static bool deleteWithPredicate(const LumoPredicate& predicate, std::string_view unique, const LumoDBErrorCallback& error = {})
    {
        return deleteWithPredicate(foundation::classOf<M>(), predicate, unique, error);
    }
    template <class M>
    static bool dropTable() { return dropTable(foundation::classOf<M>()); }
    template <class M>
    static bool dropTableWithUnique(std::string_view suffix) { return dropTableWithUnique(foundation::classOf<M>(), suffix); }

    // New instances for the rows the predicate chooses (all rows without one), in the order the
    // statement gives them; nothing when the select fails.
    template <class M>
    static std::optional<std::vector<M>> selectWithPredicate(const LumoPredicate& predicate = {})
    {
        return select<M>(predicate, {}, {});
    }
    template <class M>
    static std::optional<std::vector<M>> selectWithPredicate(
        const LumoPredicate& predicate, std::string_view unique, const LumoDBErrorCallback& error = {})
    {
        return select<M>(predicate, unique, error);
    }

    // Object operations: every property column is written (NULL where the property holds nothing).
    // A save always adds a row.
    static void saveWithIfError(const foundation::Object& object, const LumoDBErrorCallback& error = {});
    static void saveUniqueIdent(const foundation::Object& object, std::string_view suffix, const LumoDBErrorCallback& error = {});
    // Sets every property column of the rows the predicate's condition chooses; fails without one.
    static bool updateWithPredicate(
        const foundation::Object& object, const LumoPredicate& predicate, const LumoDBErrorCallback& error = {});
    static bool updateWithPredicate(const foundation::Object& object, const LumoPredicate& predicate,
        std::string_view unique, const LumoDBErrorCallback& error = {});

private:
    using NewInstance = std::function<foundation::Object&()>;
    static bool selectRows(const foundation::Class& cls, const LumoPredicate& predicate, std::string_view unique,
        const LumoDBErrorCallback& error, const NewInstance& newInstance);

    template <class M>
    static std::optional<std::vector<M>> select(const LumoPredicate& predicate, std::string_view unique, const LumoDBErrorCallback& error)
    {
        std::vector<M> rows;
        const bool ok = selectRows(foundation::classOf<M>(), predicate, unique, error,
            [&rows]() -> foundation::Object& { return rows.emplace_back(); });
        if (!ok)
            return std::nullopt;
        return rows;
    }
};
