#pragma once

// A prepared statement on one open Database: bind values, step, read columns.
//
// A Statement is valid only while the Database it came from is open. When it goes away it is
// reset and its bindings cleared (or it is finalized when it was not cached), so it never holds
// a lock or a value past its use. Values are copied by SQLite when bound.
#include "storage/SqlValue.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace storage {

class Statement {
public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    explicit operator bool() const { return stmt_ != nullptr; }

    // Parameters count from 1.
    void bind(int index, const SqlValue& value);
    // Binds the values to parameters first, first + 1, ...
    void bind(std::span<const SqlValue> values, int first = 1);

    // SQLITE_ROW, SQLITE_DONE or the error code of the step.
    int step();
    // Steps; true while a row is delivered.
    bool next();

    int columnCount() const;
    std::string_view columnName(int column) const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int columnType(int column) const;
    // The declared type of a table column ("" for expressions).
    std::string_view columnDeclType(int column) const;
    // The column's value by its storage class.
    SqlValue column(int column) const;
    // The column as text; nothing for NULL.
    std::optional<std::string> text(int column) const;
    double real(int column) const;
    // Index of the named column (exact name), -1 when there is none.
    int columnIndex(std::string_view name) const;

private:
    friend class Database;
    Statement(sqlite3_stmt* stmt, bool* busy) : stmt_(stmt), busy_(busy) {}
    void release();

    sqlite3_stmt* stmt_ = nullptr;
    bool* busy_ = nullptr; // the cache slot's flag; null when the statement is not cached
};

} // namespace storage
