#pragma once

// The cache database file ("LumoDataBaseSql" in Documents) and its two draft tables: drafts of new
// comments (kept by the commented object's id, POSTS) and of replies (kept by the answered
// comment's id, REPLYINDEX). All columns are texts; absent fields are written as "NONE".
//
// Every operation takes its own connection and gives it back before it returns; one whose
// connection cannot be opened does nothing. Every value is bound, and a table or column name given
// by the caller is used only when it is a plain name (letters, digits, "_"), quoted.
// LumoCacheDatabase derives from it; callers use LumoCacheDatabase::shareInstance().
#include "storage/Database.h"
#include "storage/LumoDraftRecord.h"

#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/Text.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

class LumoDraftDatabase {
public:
    static constexpr const char* kDateBaseCommentsListName = "kDateBaseCommentsListName";
    static constexpr const char* kDateBaseReplyListName = "kDateBaseReplyListName";

    static LumoDraftDatabase& shareInstanceConfig();

    // A connection to dataBasePath(), opened (check isOpen()).
    static storage::Database inits();
    static std::filesystem::path applicationDocumentsDirectory();
    static std::filesystem::path userDocumentsDirectory();
    static std::filesystem::path dataBasePath();
    // Creates a folder (with its parents) at the path when nothing exists there.
    static void checkFileWithPath(const std::filesystem::path& path);

    // Creates the draft tables that are missing (reply table first).
    void initDB();
    // Comment table: the last draft whose POSTS equals `posts`. Reply table (or any other empty
    // table): the first draft whose REPLYINDEX equals `replyIndex`. Nothing for another table
    // that has rows, or for an absent argument.
    std::optional<LumoDraftRecord> queryDateWithTableName(
        const std::string& tableName, const foundation::Text& posts, const foundation::Text& replyIndex);
    static std::optional<LumoDraftRecord> checkOnCacheDBModelReplyIndx(
        const foundation::Text& replyIndex, const std::vector<LumoDraftRecord>& contentArray);
    void clearTableWithTableName(const std::string& tableName);
    // Deletes the rows of the reply index (reply table) or of the identifier (other tables).
    void deleteRowWithIdentifier(
        const foundation::Text& identifier, const std::string& tableName, const foundation::Text& replyIndex);
    // Sets the draft column named by `identifier` to `modifyString` in the rows of the reply index
    // (reply table) or of `posts` (other tables).
    void modifyDataWithTableName(const std::string& tableName, const std::string& identifier,
        const std::string& modifyString, const foundation::Text& posts, const foundation::Text& replyIndex);
    // Adds the draft to the reply table (true) or the comment table; absent fields of `info` are
    // set to "NONE" first.
    void insertDateIsReply(bool isReply, LumoDraftRecord& info);
    void insertDateWithTableName(const std::string& tableName, LumoDraftRecord& info);
    void insertDateWithTableName(const std::string& tableName, const std::string& content,
        const std::string& uId, const std::string& timestamp, const std::string& posts,
        const std::string& replyIndex);
    bool isTableOK(const std::string& tableName);

protected:
    LumoDraftDatabase() = default;
    virtual ~LumoDraftDatabase() = default;

    // Creates a table of text columns when it does not exist.
    static void createTextTable(const std::string& tableName, std::span<const std::string> columns);
    // Runs one statement with bound values on its own connection; true when it is done.
    static bool run(const std::string& sql, std::span<const storage::SqlValue> values = {});
    // Sets every absent field that the record's own class declares to "NONE".
    template <class Record>
    static void fillAbsentFields(Record& record)
    {
        foundation::JsonModel::fillAbsentProperties(record, foundation::classOf<Record>());
    }
    // "table" quoted, or nothing when the name is not a plain name.
    static std::optional<std::string> quotedTable(const std::string& tableName);
    // Every row of the table in stored order, each made into a record by `map` (which may give
    // nothing for a row); nothing when the table cannot be read.
    template <class Record, class Map>
    static std::optional<std::vector<Record>> queryRows(const std::string& tableName, Map map)
    {
        const auto table = quotedTable(tableName);
        if (!table)
            return std::nullopt;
        auto db = inits();
        if (!db.isOpen())
            return std::nullopt;
        auto row = db.prepare("SELECT * FROM " + *table);
        if (!row)
            return std::nullopt;
        std::vector<Record> records;
        while (row.next())
            if (std::optional<Record> record = map(row))
                records.push_back(std::move(*record));
        return records;
    }
};
