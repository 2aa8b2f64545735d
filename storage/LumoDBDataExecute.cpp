/*
 * Turns a model layout, a table suffix and a predicate into SQL text and runs it on a connection
 * opened for that one call. The model statements first resolve the quoted table name, then build
 * their text, turn away a refused predicate and execute. Writes with values meet in
 * executeForModel, while select steps through its own rows. The object keeps just the file path,
 * so an open transaction or a prepared statement can't carry over from one call to the next.
 */
#include "storage/LumoDBDataExecute.h"

#include "storage/SqlNames.h"
#include "storage/StatementText.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    // SQLite ignores ASCII case in column names, so "userId" and "USERID" must count as one column
    // here. The casts matter because std::tolower is undefined for negative char values.
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// SQLite's messages for a statement that names a column the table does not have.
bool isMissingColumn(const std::string& message)
{
    // Both cases come back under the general SQLITE_ERROR code, so the message text is what tells
    // them apart: the first wording comes from an INSERT column list, the second from other
    // references to a column.
    return message.find("has no column named") != std::string::npos || message.find("no such column") != std::string::npos;
}

void reportError(const LumoDBErrorCallback& error, std::string message, int code, const std::string& sql)
{
    if (error)
        error(LumoDBError{std::move(message), code, sql});
}

// A predicate whose values cannot be bound as given is reported, and nothing runs.
bool refused(const LumoPredicate& predicate, const LumoDBErrorCallback& error, const std::string& sql)
{
    if (predicate.refusal().empty())
        return false;
    reportError(error, predicate.refusal(), SQLITE_MISUSE, sql);
    return true;
}

} // namespace

bool LumoDBDataExecute::openDB() const { return storage::Database::open(sqlPath_).isOpen(); }

void LumoDBDataExecute::report(const LumoDBErrorCallback& error, const storage::Database& db, const std::string& sql)
{
    reportError(error, db.errorMessage(), db.errorCode(), sql);
}

storage::Database LumoDBDataExecute::open(const std::string& sql, const LumoDBErrorCallback& error) const
{
    auto db = storage::Database::open(sqlPath_);
    // The connection is returned even when it failed to open, with the error already reported;
    // callers check isOpen and return without reporting again.
    if (!db.isOpen())
        report(error, db, sql);
    return db;
}

bool LumoDBDataExecute::writeExecuteWith(const std::string& sql)
{
    auto db = storage::Database::open(sqlPath_);
    return db.isOpen() && db.exec(sql);
}

void LumoDBDataExecute::bindObject(const storage::SqlValue& value, int column, storage::Statement& statement)
{
    statement.bind(column, value);
}

bool LumoDBDataExecute::executeWith(
    const std::string& sql, std::span<const storage::SqlValue> values, const LumoDBErrorCallback& error)
{
    // The null layout switches off the missing-column repair, so here such a statement is reported
    // as an error.
    return executeForModel(nullptr, {}, sql, values, error);
}

std::optional<std::string> LumoDBDataExecute::tableName(
    const storage::ModelLayout& layout, std::string_view suffix, const LumoDBErrorCallback& error) const
{
    std::string name = layout.className + std::string(suffix);
    if (!storage::isSafeName(name)) {
        // No statement exists yet at this point, so the rejected name takes the place of the SQL
        // text in the error.
        reportError(error, "invalid table name", SQLITE_MISUSE, name);
        return std::nullopt;
    }
    return storage::quotedName(name);
}

bool LumoDBDataExecute::dropTabelWith(const std::string& tableName)
{
    // The check runs on the raw name, before quotedName adds its quotes.
    if (!storage::isSafeName(tableName))
        return false;
    return writeExecuteWith(storage::dropText(storage::quotedName(tableName)));
}

void LumoDBDataExecute::createTable(const storage::ModelLayout& layout, std::string_view suffix)
{
    const auto table = tableName(layout, suffix, {});
    if (!table)
        return;
    auto db = storage::Database::open(sqlPath_);
    // An existing table keeps its old columns through the create, so the second step brings it up
    // to the layout on the same connection.
    if (db.isOpen() && db.exec(storage::createTableText(layout, *table)))
        addMissingColumns(db, layout, *table);
}

void LumoDBDataExecute::addColumn(const storage::ModelLayout& layout, const std::string& property)
{
    const auto table = tableName(layout, {}, {});
    if (!table || !storage::isSafeName(property))
        return;
    const auto* column = layout.column(property);
    // A property the layout doesn't know is added as TEXT.
    writeExecuteWith(storage::addColumnText(*table, property, column ? column->columnType : "TEXT"));
}

void LumoDBDataExecute::addMissingColumns(storage::Database& db, const storage::ModelLayout& layout, const std::string& table)
{
    std::vector<std::string> existing;
    {
        auto info = db.prepare("PRAGMA table_info(" + table + ")");
        if (!info)
            return;
        while (info.next())
            existing.push_back(info.text(1).value_or(""));
    }
    // table_info gives no rows for a table that doesn't exist, and then there is nothing to alter.
    if (existing.empty())
        return;
    for (const auto& column : layout.columns) {
        const bool present = std::ranges::any_of(existing, [&](const std::string& name) { return sameName(name, column.name); });
        if (!present)
            db.exec(storage::addColumnText(table, column.name, column.columnType));
    }
}

bool LumoDBDataExecute::executeForModel(const storage::ModelLayout* layout, const std::string& table,
    const std::string& sql, std::span<const storage::SqlValue> values, const LumoDBErrorCallback& error)
{
    auto db = open(sql, error);
    if (!db.isOpen())
        return false;
    auto statement = db.prepare(sql);
    // SQLite resolves column names while preparing, so the gap shows up before any value is bound
    // or row written, and preparing again is enough. The message has to be read before
    // addMissingColumns runs other statements on this connection.
    if (!statement && layout && isMissingColumn(db.errorMessage())) {
        addMissingColumns(db, *layout, table);
        statement = db.prepare(sql);
    }
    if (!statement) {
        report(error, db, sql);
        return false;
    }
    statement.bind(values);
    // Success means finishing on the first step; a statement that yields a row counts as failed.
    if (statement.step() != SQLITE_DONE) {
        report(error, db, sql);
        return false;
    }
    return true;
}

bool LumoDBDataExecute::insert(const storage::ModelLayout& layout, std::string_view suffix,
    std::span<const storage::SqlValue> values, const LumoDBErrorCallback& error)
{
    const auto table = tableName(layout, suffix, error);
    if (!table)
        return false;
    return executeForModel(&layout, *table, storage::insertText(layout, *table), values, error);
}

bool LumoDBDataExecute::update(const storage::ModelLayout& layout, std::string_view suffix,
    std::span<const storage::SqlValue> values, const LumoPredicate& predicate, const LumoDBErrorCallback& error)
{
    const auto table = tableName(layout, suffix, error);
    if (!table)
        return false;
    const std::string sql = storage::updateText(layout, *table, predicate);
    // Without a condition the statement would match no row and still succeed.
    if (predicate.predicateFormat().empty()) {
        reportError(error, "update without a condition", SQLITE_MISUSE, sql);
        return false;
    }
    if (refused(predicate, error, sql))
        return false;
    // Parameters are bound by position and SET comes before WHERE, so the new values go first.
    // With three values and one predicate argument, the argument is bound as the fourth parameter.
    std::vector<storage::SqlValue> all(values.begin(), values.end());
    all.insert(all.end(), predicate.arguments().begin(), predicate.arguments().end());
    return executeForModel(&layout, *table, sql, all, error);
}

bool LumoDBDataExecute::remove(const storage::ModelLayout& layout, std::string_view suffix,
    const LumoPredicate& predicate, const LumoDBErrorCallback& error)
{
    const auto table = tableName(layout, suffix, error);
    if (!table)
        return false;
    const std::string sql = storage::deleteText(*table, predicate);
    if (refused(predicate, error, sql))
        return false;
    return executeWith(sql, predicate.arguments(), error);
}

bool LumoDBDataExecute::select(const storage::ModelLayout& layout, std::string_view suffix,
    const LumoPredicate& predicate, const LumoDBErrorCallback& error, const RowReader& reader)
{
    const auto table = tableName(layout, suffix, error);
    if (!table)
        return false;
    const std::string sql = storage::selectText(*table, predicate);
    if (refused(predicate, error, sql))
        return false;
    auto db = open(sql, error);
    if (!db.isOpen())
        return false;
    auto statement = db.prepare(sql);
    if (!statement) {
        report(error, db, sql);
        return false;
    }
    statement.bind(predicate.arguments());
    // Names are matched to the layout once, before stepping, and the same list serves each row. A
    // table column the model no longer has stays null, so readers must check for it.
    std::vector<const storage::ModelColumn*> columns(static_cast<std::size_t>(statement.columnCount()));
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = layout.column(statement.columnName(static_cast<int>(i)));
    int rc;
    while ((rc = statement.step()) == SQLITE_ROW)
        reader(statement, columns);
    // Rows already passed to the reader can't be taken back, so false tells the caller to drop
    // them.
    if (rc != SQLITE_DONE) {
        report(error, db, sql);
        return false;
    }
    return true;
}

storage::SqlValue LumoDBDataExecute::columnValue(const storage::Statement& row, int column)
{
    // The comparison is exact, so a column declared "INTEGER" keeps its text. In an "INT" column
    // the text "12abc" reads as 12.0.
    if (row.columnType(column) == SQLITE_TEXT && row.columnDeclType(column) == "INT")
        return row.real(column);
    return row.column(column);
}
