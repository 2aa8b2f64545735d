#pragma once

// A connection to one SQLite file, taken for one operation and given back when it goes away.
//
// open() creates the file when it is missing, readable and writable by its owner only, and sets a
// busy time-out so that a file briefly locked by another connection does not fail a statement.
// Connections and their prepared statements are pooled per file and reused by later operations;
// a pooled connection is reused only while the file at the path is still the same file, and it
// never holds a transaction, a lock or a bound value between operations, so the pool cannot be
// told apart from opening the file anew for each operation.
#include "storage/Statement.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace storage {

namespace detail {
struct Connection;
}

class Database {
public:
    // How long a statement waits for another connection's lock before failing.
    static constexpr int kBusyTimeoutMs = 3000;

    static Database open(const std::filesystem::path& path);

    Database() = default;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    ~Database();

    bool isOpen() const { return connection_ != nullptr; }
    // Gives the connection back; any transaction still open is rolled back.
    void close();

    // Runs statements without values; false on failure (error in errorCode / errorMessage).
    bool exec(const std::string& sql);
    // A prepared (and cached) statement; empty on failure.
    Statement prepare(const std::string& sql);
    // Prepares, binds and steps a statement without result rows; true when it is done.
    bool run(const std::string& sql, std::span<const SqlValue> values = {});
    bool tableExists(std::string_view name);

    bool begin();
    bool commit();
    void rollback();

    // The connection's current error, or that of the failed open.
    int errorCode() const;
    std::string errorMessage() const;

    // Closes every idle pooled connection (for tests and for removing the files).
    static void closeIdleConnections();

    // Test hook: caps every SQLite file at its present size plus `extraPages` pages (SQLite's
    // max_page_count), so a write that needs more room fails as on a full disk (SQLITE_FULL);
    // nothing lifts the cap. Applies to connections taken after the call.
    static void setPageLimitForTesting(std::optional<unsigned> extraPages);

private:
    std::unique_ptr<detail::Connection> connection_;
    int openErrorCode_ = 0;
    std::string openErrorMessage_;
};

} // namespace storage
