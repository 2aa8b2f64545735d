#pragma once

// Runs the object store's statements against its database file: one connection per statement,
// values bound as parameters, result rows handed back column by column, failures reported to an
// optional error callback (message, SQLite code and the statement text).
//
// Table names are the class name followed directly by an optional suffix; a name that is not
// made of letters, digits and "_" is refused through the error callback and never reaches SQL.
// An update needs a condition; without one it fails. A predicate with a refusal (see
// LumoPredicate::refusal) is reported and runs nothing. A select that fails while stepping through
// its rows reports the error and returns nothing. When a model has gained a property, its table
// gains the column the next time the table is created for it or a save or update meets the gap.
#include "storage/Database.h"
#include "storage/LumoDBError.h"
#include "storage/LumoPredicate.h"
#include "storage/ModelLayout.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class LumoDBDataExecute {
public:
    // The columns of a result row: for each column, the model's column of that name, or null.
    using Columns = std::span<const storage::ModelColumn* const>;
    using RowReader = std::function<void(const storage::Statement& row, Columns columns)>;

    static LumoDBDataExecute dataBaseWith(std::string sqlPath) { return LumoDBDataExecute(std::move(sqlPath)); }
    explicit LumoDBDataExecute(std::string sqlPath) : sqlPath_(std::move(sqlPath)) {}

    const std::string& sqlPath() const { return sqlPath_; }

    // True when sqlPath can be opened (the file is created when missing). Every statement below
    // opens its own connection and gives it back before it returns.
    bool openDB() const;
    // A statement without values; true when it succeeded.
    bool writeExecuteWith(const std::string& sql);
    static void bindObject(const storage::SqlValue& value, int column, storage::Statement& statement);
    // A statement with the values bound to its parameters in order; true when it is done.
    bool executeWith(const std::string& sql, std::span<const storage::SqlValue> values, const LumoDBErrorCallback& error);
    bool dropTabelWith(const std::string& tableName);

    // The statements of a model class, by its layout. `suffix` follows the class name.
    void createTable(const storage::ModelLayout& layout, std::string_view suffix = {});
    void addColumn(const storage::ModelLayout& layout, const std::string& property);
    bool insert(const storage::ModelLayout& layout, std::string_view suffix, std::span<const storage::SqlValue> values,
        const LumoDBErrorCallback& error);
    bool update(const storage::ModelLayout& layout, std::string_view suffix, std::span<const storage::SqlValue> values,
        const LumoPredicate& predicate, const LumoDBErrorCallback& error);
    bool remove(const storage::ModelLayout& layout, std::string_view suffix, const LumoPredicate& predicate,
        const LumoDBErrorCallback& error);
    // Hands every result row to `reader`; false (reported) when the select failed, in which case
    // the rows handed over so far are to be dropped.
    bool select(const storage::ModelLayout& layout, std::string_view suffix, const LumoPredicate& predicate,
        const LumoDBErrorCallback& error, const RowReader& reader);

    // A column's value by the reading rules: INTEGER as a 64-bit integer, FLOAT as a double, TEXT
    // in a column declared exactly "INT" as its numeric reading (a double), other TEXT as text,
    // BLOB as bytes, NULL as nothing.
    static storage::SqlValue columnValue(const storage::Statement& row, int column);

private:
    // The quoted table name, or nothing (reported) when it is not a plain name.
    std::optional<std::string> tableName(
        const storage::ModelLayout& layout, std::string_view suffix, const LumoDBErrorCallback& error) const;
    static void report(const LumoDBErrorCallback& error, const storage::Database& db, const std::string& sql);
    // A statement with values. With a layout, a statement that fails because the table lacks a
    // newer property's column gets the columns added and is tried once more.
    bool executeForModel(const storage::ModelLayout* layout, const std::string& table, const std::string& sql,
        std::span<const storage::SqlValue> values, const LumoDBErrorCallback& error);
    // Adds a column for every property of the layout that the table lacks.
    static void addMissingColumns(storage::Database& db, const storage::ModelLayout& layout, const std::string& table);
    storage::Database open(const std::string& sql, const LumoDBErrorCallback& error) const;

    std::string sqlPath_;
};
