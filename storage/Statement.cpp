/*
 * Binds values to one SQLite prepared statement, steps it and reads the current row, turning
 * SqlValue into SQLite's storage classes and back. Parameters are bound before the first step,
 * because SQLite refuses a bind while a statement is running, and columns are read after a step
 * that gave a row. Moving passes the handle on, and release either returns it to its cache slot or
 * finalizes it.
 */
#include "storage/Statement.h"

#include <sqlite3.h>

namespace storage {

Statement::Statement(Statement&& other) noexcept : stmt_(other.stmt_), busy_(other.busy_)
{
    // The source is emptied so that its destructor finds no handle and does not finalize the
    // statement or free the slot a second time.
    other.stmt_ = nullptr;
    other.busy_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    // Without this test a self-move would release the handle and lose it.
    if (this != &other) {
        release();
        stmt_ = other.stmt_;
        busy_ = other.busy_;
        other.stmt_ = nullptr;
        other.busy_ = nullptr;
    }
    return *this;
}

Statement::~Statement() { release(); }

void Statement::release()
{
    if (!stmt_)
        return;
    // A cached statement stays prepared for reuse, so it is rewound and stripped of its values
    // before the flag marks the slot free.
    if (busy_) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        *busy_ = false;
    } else {
        sqlite3_finalize(stmt_);
    }
    stmt_ = nullptr;
    busy_ = nullptr;
}

void Statement::bind(int index, const SqlValue& value)
{
    struct Binder {
        sqlite3_stmt* stmt;
        int index;
        void operator()(std::monostate) const { sqlite3_bind_null(stmt, index); }
        void operator()(std::int64_t v) const { sqlite3_bind_int64(stmt, index, v); }
        void operator()(double v) const { sqlite3_bind_double(stmt, index, v); }
        void operator()(const std::string& v) const
        {
            // The explicit length keeps embedded zero bytes, and an empty string is bound as empty
            // text, not NULL.
            sqlite3_bind_text64(stmt, index, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        void operator()(const Blob& v) const
        {
            // An empty byte value is an empty blob, not NULL.
            if (v.empty())
                sqlite3_bind_zeroblob(stmt, index, 0);
            else
                sqlite3_bind_blob64(stmt, index, v.data(), v.size(), SQLITE_TRANSIENT);
        }
    };
    std::visit(Binder{stmt_, index}, value);
}

void Statement::bind(std::span<const SqlValue> values, int first)
{
    for (const auto& value : values)
        bind(first++, value);
}

int Statement::step() { return sqlite3_step(stmt_); }

// False means the end or an error; call step where the two must be told apart.
bool Statement::next() { return sqlite3_step(stmt_) == SQLITE_ROW; }

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

std::string_view Statement::columnName(int column) const
{
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

int Statement::columnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::string_view Statement::columnDeclType(int column) const
{
    const char* type = sqlite3_column_decltype(stmt_, column);
    return type ? type : "";
}

SqlValue Statement::column(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER:
        return std::int64_t{sqlite3_column_int64(stmt_, column)};
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt_, column);
    case SQLITE_TEXT: {
        // The text is fetched before its byte count, so the count is that of the UTF-8 form.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
        return Blob(bytes, bytes + sqlite3_column_bytes(stmt_, column));
    }
    default:
        return std::monostate{};
    }
}

std::optional<std::string> Statement::text(int column) const
{
    // The type is read first, since SQLite leaves it undefined after a conversion. An integer 42
    // comes back as "42".
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!bytes)
        return std::string();
    return std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)));
}

double Statement::real(int column) const { return sqlite3_column_double(stmt_, column); }

int Statement::columnIndex(std::string_view name) const
{
    const int count = columnCount();
    // When two columns share a name, the first one wins.
    for (int i = 0; i < count; ++i)
        if (columnName(i) == name)
            return i;
    return -1;
}

} // namespace storage
