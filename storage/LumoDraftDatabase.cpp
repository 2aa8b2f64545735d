/*
 * Builds statements around a checked, quoted table name or a fixed one, binds the values, and runs
 * each on a connection of its own. Lookups do not filter in SQL: they read the whole table through
 * queryRows and pick a record here, while updates and deletes select rows by the key that draftKey
 * chooses. The draft tables have no unique column, so saving again under the same key adds a row
 * beside the old one. initDB() has to run before drafts can be stored, because the inserts do not
 * create tables and drop the result of a failed statement.
 */
#include "storage/LumoDraftDatabase.h"

#include "storage/LumoResultSetMapping.h"
#include "storage/SqlNames.h"

#include "platform/foundation/process/AppFolders.h"

#include <algorithm>

namespace {

// The order matters: tables are created with it, and the insert without a column list fills values
// by position. It also serves as the list of columns that modifyDataWithTableName accepts.
const std::vector<std::string> kDraftColumns{"CONTENTTEXT", "USERID", "TIMESTAMP", "POSTS", "REPLYINDEX"};

bool isReplyTable(const std::string& tableName) { return tableName == LumoDraftDatabase::kDateBaseReplyListName; }

// The key column and key value of a draft: REPLYINDEX in the reply table, POSTS elsewhere.
std::pair<const char*, storage::SqlValue> draftKey(
    const std::string& tableName, const foundation::Text& posts, const foundation::Text& replyIndex)
{
    // Matched as text, as the rows are read: a key stored as a blob or a number (a table another
    // version left) is found by the update and the delete as the query finds it.
    if (isReplyTable(tableName))
        return {"CAST(REPLYINDEX AS TEXT)", storage::textValue(replyIndex)};
    return {"CAST(POSTS AS TEXT)", storage::textValue(posts)};
}

} // namespace

LumoDraftDatabase& LumoDraftDatabase::shareInstanceConfig()
{
    static LumoDraftDatabase* instance = new LumoDraftDatabase();
    return *instance;
}

storage::Database LumoDraftDatabase::inits() { return storage::Database::open(dataBasePath()); }

std::filesystem::path LumoDraftDatabase::applicationDocumentsDirectory() { return foundation::AppFolders::documents(); }

std::filesystem::path LumoDraftDatabase::userDocumentsDirectory() { return applicationDocumentsDirectory(); }

std::filesystem::path LumoDraftDatabase::dataBasePath() { return applicationDocumentsDirectory() / "LumoDataBaseSql"; }

void LumoDraftDatabase::checkFileWithPath(const std::filesystem::path& path)
{
    // The error_code overloads keep filesystem failures from throwing; a failed creation goes
    // unreported, and a plain file already at the path is left alone.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        std::filesystem::create_directories(path, ec);
}

std::optional<std::string> LumoDraftDatabase::quotedTable(const std::string& tableName)
{
    if (!storage::isSafeName(tableName))
        return std::nullopt;
    return storage::quotedName(tableName);
}

bool LumoDraftDatabase::run(const std::string& sql, std::span<const storage::SqlValue> values)
{
    auto db = inits();
    // False covers both a connection that did not open and a statement that failed, so a caller
    // cannot tell them apart.
    return db.isOpen() && db.run(sql, values);
}

void LumoDraftDatabase::createTextTable(const std::string& tableName, std::span<const std::string> columns)
{
    const auto table = quotedTable(tableName);
    // A table without columns is not valid SQL, so an empty list creates nothing.
    if (!table || columns.empty())
        return;
    std::string sql = "CREATE TABLE " + *table + "(";
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // One unsuitable column name abandons the whole table, before a connection is opened.
        if (!storage::isSafeName(columns[i]))
            return;
        // The comma goes before each column but the first: A and B give ("A" TEXT, "B" TEXT).
        sql += (i ? ", " : "") + storage::quotedName(columns[i]) + " TEXT";
    }
    sql += ")";
    auto db = inits();
    // The lookup takes the bare name, not the quoted one. A table that already exists is kept as
    // it is, even if its columns differ.
    if (db.isOpen() && !db.tableExists(tableName))
        db.exec(sql);
}

void LumoDraftDatabase::initDB()
{
    createTextTable(kDateBaseReplyListName, kDraftColumns);
    createTextTable(kDateBaseCommentsListName, kDraftColumns);
}

std::optional<LumoDraftRecord> LumoDraftDatabase::queryDateWithTableName(
    const std::string& tableName, const foundation::Text& posts, const foundation::Text& replyIndex)
{
    const auto rows = queryRows<LumoDraftRecord>(tableName, [](const storage::Statement& row) {
        return LumoResultSetMapping::cacheDBModelForColumnArray(row, kDraftColumns);
    });
    if (!rows)
        return std::nullopt;
    const auto& records = *rows;
    const bool commentTable = tableName == kDateBaseCommentsListName;
    // An unfamiliar table with rows is refused here. An empty one passes on to the reply search,
    // which finds nothing in it.
    if (!commentTable && !isReplyTable(tableName) && !records.empty())
        return std::nullopt;
    if (!commentTable)
        return checkOnCacheDBModelReplyIndx(replyIndex, records);
    // An absent key matches no row, not even one whose POSTS is empty or "NONE".
    if (!posts.hasValue())
        return std::nullopt;
    // Searched from the end because repeated saves pile up: after "a" and then "b" are stored for
    // POSTS "12", the result is "b".
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if (it->posts == posts.str())
            return *it;
    return std::nullopt;
}

std::optional<LumoDraftRecord> LumoDraftDatabase::checkOnCacheDBModelReplyIndx(
    const foundation::Text& replyIndex, const std::vector<LumoDraftRecord>& contentArray)
{
    if (!replyIndex.hasValue())
        return std::nullopt;
    for (const auto& record : contentArray)
        if (record.replyIndex == replyIndex.str())
            return record;
    return std::nullopt;
}

void LumoDraftDatabase::clearTableWithTableName(const std::string& tableName)
{
    // Without a WHERE clause this empties the table but keeps it, so later inserts still work.
    if (const auto table = quotedTable(tableName))
        run("DELETE FROM " + *table);
}

void LumoDraftDatabase::deleteRowWithIdentifier(
    const foundation::Text& identifier, const std::string& tableName, const foundation::Text& replyIndex)
{
    const auto table = quotedTable(tableName);
    if (!table)
        return;
    // In the reply table the identifier is ignored; in other tables the reply index is.
    const auto [column, key] = draftKey(tableName, identifier, replyIndex);
    // Removes every row with the key, so duplicates from repeated saves go together.
    run("DELETE from " + *table + " WHERE " + column + " = ?", std::span(&key, 1));
}

void LumoDraftDatabase::modifyDataWithTableName(const std::string& tableName, const std::string& identifier,
    const std::string& modifyString, const foundation::Text& posts, const foundation::Text& replyIndex)
{
    // The column is one of the draft columns; nothing else reaches the statement.
    const auto table = quotedTable(tableName);
    // A column name cannot be bound as a parameter, so it must match a listed name exactly;
    // "contenttext" in lower case is refused.
    if (!table || std::ranges::find(kDraftColumns, identifier) == kDraftColumns.end())
        return;
    auto [column, key] = draftKey(tableName, posts, replyIndex);
    // The new text comes first and the key second, following the two "?" in the statement.
    const storage::SqlValue values[] = {modifyString, std::move(key)};
    run("UPDATE " + *table + " SET " + storage::quotedName(identifier) + " = ? WHERE " + column + " = ?", values);
}

void LumoDraftDatabase::insertDateIsReply(bool isReply, LumoDraftRecord& info)
{
    // Has to come before the values are read, so that each field holds text by then. The caller's
    // record is changed too.
    fillAbsentFields(info);
    // Follows the column list of the statement, not the field order of the record. The table name
    // is one of two constants, so it needs no check.
    const storage::SqlValue values[] = {
        info.content.str(), info.uId.str(), info.timestamp.str(), info.posts.str(), info.replyIndex.str()};
    run(std::string("INSERT INTO ") + (isReply ? kDateBaseReplyListName : kDateBaseCommentsListName) +
            " (CONTENTTEXT, USERID, TIMESTAMP, POSTS, REPLYINDEX) VALUES (?, ?, ?, ?, ?)",
        values);
}

void LumoDraftDatabase::insertDateWithTableName(const std::string& tableName, LumoDraftRecord& info)
{
    fillAbsentFields(info);
    insertDateWithTableName(tableName, info.content, info.uId, info.timestamp, info.posts, info.replyIndex);
}

void LumoDraftDatabase::insertDateWithTableName(const std::string& tableName, const std::string& content,
    const std::string& uId, const std::string& timestamp, const std::string& posts, const std::string& replyIndex)
{
    const auto table = quotedTable(tableName);
    if (!table)
        return;
    // Bound by position, so the table must have exactly these five columns in this order. OR
    // REPLACE only acts on a uniqueness conflict; in tables made by createTextTable it adds a row.
    const storage::SqlValue values[] = {content, uId, timestamp, posts, replyIndex};
    run("INSERT OR REPLACE INTO " + *table + " VALUES(?,?,?,?,?)", values);
}

bool LumoDraftDatabase::isTableOK(const std::string& tableName)
{
    // False also when the database cannot be opened, so it does not prove that the table is
    // missing.
    auto db = inits();
    return db.isOpen() && db.tableExists(tableName);
}
