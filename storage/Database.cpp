/*
 * Lends SQLite connections to short-lived Database objects and takes them back for reuse.
 * Database::open first asks the pool for an idle connection to the same file and opens a new one
 * only if there is none; close(), which the destructor also calls, rolls back what is open and
 * returns the connection. A connection keeps its prepared statements with it, and a busy flag
 * marks those a Statement is using. The pool is shared by the whole process behind a mutex, while
 * a connection that has been taken belongs to one Database alone.
 */
#include "storage/Database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace storage {
namespace detail {

// One open SQLite connection with its cache of prepared statements.
struct Connection {
    // A Statement gets a pointer to busy along with stmt. While the flag is set, the entry must be
    // neither handed out again nor finalized.
    struct Cached {
        sqlite3_stmt* stmt = nullptr;
        bool busy = false;
    };
    static constexpr std::size_t kMaxStatements = 64;

    sqlite3* db = nullptr;
    std::string path;
    // Device and inode identify the file that was opened. A file deleted and made anew under the
    // same path usually has another pair, and the old connection would still write to the deleted
    // one.
    dev_t device = 0;
    ino_t inode = 0;
    // A test's page cap was set on it.
    bool pageLimited = false;
    // unique_ptr keeps each slot's busy flag at a stable address.
    std::unordered_map<std::string, std::unique_ptr<Cached>> statements;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // The statements are finalized before the connection they belong to is closed.
    ~Connection()
    {
        for (auto& [sql, cached] : statements)
            sqlite3_finalize(cached->stmt);
        sqlite3_close_v2(db);
    }

    // Drops the cached statements that are not in use.
    void trimStatements()
    {
        for (auto it = statements.begin(); it != statements.end();) {
            // Finalizing a busy entry would leave its Statement with a dangling statement and
            // flag, so such entries stay and the cache may remain above its limit.
            if (it->second->busy) {
                ++it;
                continue;
            }
            sqlite3_finalize(it->second->stmt);
            it = statements.erase(it);
        }
    }
};

} // namespace detail

namespace {
using detail::Connection;

// Idle connections, most recently used last. Only a few are kept.
class Pool {
public:
    static constexpr std::size_t kMaxIdle = 4;

    // An idle connection to the file at the path, when it is still that file. Stale
    // connections to the path are closed.
    std::unique_ptr<Connection> take(const std::string& path, const struct stat* file)
    {
        std::unique_ptr<Connection> found;
        // Declared outside the locked block, so the stale connections are closed after the mutex
        // is released and other threads do not wait for that.
        std::vector<std::unique_ptr<Connection>> stale;
        {
            std::lock_guard lock(mutex_);
            for (auto it = idle_.begin(); it != idle_.end();) {
                if ((*it)->path != path) {
                    ++it;
                    continue;
                }
                // A null `file` means that nothing exists at the path. No connection is the same
                // then, and those idle on that path go to the stale list. If several match, the
                // first is taken and the rest are closed.
                const bool same = file && (*it)->device == file->st_dev && (*it)->inode == file->st_ino;
                if (same && !found)
                    found = std::move(*it);
                else
                    stale.push_back(std::move(*it));
                it = idle_.erase(it);
            }
        }
        return found;
    }

    void give(std::unique_ptr<Connection> connection)
    {
        // Declared before the lock and therefore destroyed after it, which closes the evicted
        // connection outside the mutex. With four idle, a fifth pushes out the front one, the
        // longest unused.
        std::unique_ptr<Connection> evicted;
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
        if (idle_.size() > kMaxIdle) {
            evicted = std::move(idle_.front());
            idle_.erase(idle_.begin());
        }
    }

    void clear()
    {
        // Takes the whole list under the lock; the connections close when `closing` is destroyed,
        // after the unlock. Connections in use are not in the list and are not affected.
        std::vector<std::unique_ptr<Connection>> closing;
        std::lock_guard lock(mutex_);
        closing.swap(idle_);
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

Pool& pool()
{
    static Pool instance;
    return instance;
}

// Pages a file may grow by while a test caps it; -1 without a cap.
std::atomic<long long> databasePageAllowance{-1};

// The cap of the test hook, or SQLite's own maximum (the cap is per connection, so a pooled
// connection gets it again each time it is taken).
void applyPageLimit(sqlite3* db)
{
    const long long allowance = databasePageAllowance.load();
    long long pages = 0;
    if (allowance >= 0) {
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &count, nullptr) == SQLITE_OK
            && sqlite3_step(count) == SQLITE_ROW)
            pages = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
        // The cap is relative to the present size: a file of 10 pages with an allowance of 2 may
        // grow to 12.
        pages += allowance;
    } else {
        pages = 0xFFFFFFFE; // above SQLite's own maximum: SQLite takes its maximum
    }
    // SQLite takes 0 as a question and sets nothing, so an empty file with an allowance of 0 gets
    // a cap of 1.
    const std::string pragma = "PRAGMA max_page_count = " + std::to_string(std::max(pages, 1LL));
    sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
}

// Creates the file when missing and makes it the owner's only, before SQLite opens it.
void prepareFile(const std::string& path)
{
    // The mode given here counts only for a new file and is narrowed by the umask; the fchmod
    // below sets it on an existing file too. A failure is not reported here, because the SQLite
    // open that follows meets the same path and records its own error.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, 0600);
    ::close(fd);
}

} // namespace

Database Database::open(const std::filesystem::path& path)
{
    Database database;
    const std::string file = path.string();
    struct stat info {};
    const bool exists = ::stat(file.c_str(), &info) == 0;
    database.connection_ = pool().take(file, exists ? &info : nullptr);
    if (database.connection_) {
        // The second condition is for a connection capped earlier and taken after the cap was
        // lifted: without it the old limit would stay on the connection.
        if (databasePageAllowance.load() >= 0 || database.connection_->pageLimited) {
            applyPageLimit(database.connection_->db);
            database.connection_->pageLimited = databasePageAllowance.load() >= 0;
        }
        return database;
    }

    prepareFile(file);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        database.openErrorCode_ = rc;
        // The message is read before the handle is closed, since it belongs to the handle. SQLite
        // can hand back a handle even when the open fails, so it has to be closed here; it is null
        // when there was no memory for one.
        database.openErrorMessage_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return database;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    auto connection = std::make_unique<Connection>();
    if (databasePageAllowance.load() >= 0) {
        applyPageLimit(db);
        connection->pageLimited = true;
    }
    connection->db = db;
    connection->path = file;
    // Asked again after the open, because the first stat may have found no file. If this one
    // fails, device and inode stay 0, and the connection will hardly match a file when it is next
    // looked for.
    if (::stat(file.c_str(), &info) == 0) {
        connection->device = info.st_dev;
        connection->inode = info.st_ino;
    }
    database.connection_ = std::move(connection);
    return database;
}

// The moved-from object is left without a connection, so its destructor gives nothing back.
Database::Database(Database&& other) noexcept
    : connection_(std::move(other.connection_))
    , openErrorCode_(other.openErrorCode_)
    , openErrorMessage_(std::move(other.openErrorMessage_))
{
}

Database& Database::operator=(Database&& other) noexcept
{
    // Without this test a self-move would give the object's own connection back to the pool and
    // leave it closed. The close() then returns the old connection to the pool, where a plain
    // assignment would destroy it.
    if (this != &other) {
        close();
        connection_ = std::move(other.connection_);
        openErrorCode_ = other.openErrorCode_;
        openErrorMessage_ = std::move(other.openErrorMessage_);
    }
    return *this;
}

Database::~Database() { close(); }

void Database::close()
{
    if (!connection_)
        return;
    // Has to come before the hand-over, or the next taker would start inside a foreign
    // transaction. Statements must be gone by now as well: the pool may close the connection at
    // once or later, which frees cached statements and their flags.
    rollback();
    pool().give(std::move(connection_));
}

bool Database::exec(const std::string& sql)
{
    if (!connection_)
        return false;
    return sqlite3_exec(connection_->db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement Database::prepare(const std::string& sql)
{
    if (!connection_)
        return {};
    auto& statements = connection_->statements;
    // The exact SQL text is the key, so reuse depends on values being bound and not written into
    // the text.
    if (auto it = statements.find(sql); it != statements.end() && !it->second->busy) {
        it->second->busy = true;
        return Statement(it->second->stmt, &it->second->busy);
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(connection_->db, sql.data(), static_cast<int>(sql.size()),
        SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    // SQLite reports success with a null statement for blank or comment-only SQL; that counts as a
    // failure here too.
    if (rc != SQLITE_OK || !stmt) {
        sqlite3_finalize(stmt);
        return {};
    }
    // Happens when the same SQL is prepared again while its first Statement is alive. The null
    // flag tells that this statement is outside the cache, so ~Connection does not finalize it.
    if (statements.contains(sql))
        return Statement(stmt, nullptr); // the cached one is in use: this one is not kept
    if (statements.size() >= detail::Connection::kMaxStatements)
        connection_->trimStatements();
    auto cached = std::make_unique<detail::Connection::Cached>();
    cached->stmt = stmt;
    cached->busy = true;
    // Taken before the move into the map; the flag lives in the heap object, whose address the
    // move and later rehashing leave alone.
    bool* busy = &cached->busy;
    statements.emplace(sql, std::move(cached));
    return Statement(stmt, busy);
}

bool Database::run(const std::string& sql, std::span<const SqlValue> values)
{
    Statement statement = prepare(sql);
    if (!statement)
        return false;
    statement.bind(values);
    // A statement that yields a row stops at SQLITE_ROW and counts as false, so queries go through
    // prepare().
    return statement.step() == SQLITE_DONE;
}

bool Database::tableExists(std::string_view name)
{
    Statement statement =
        prepare("select count(*) as 'count' from sqlite_master where type ='table' and name = ?");
    if (!statement)
        return false;
    statement.bind(1, std::string(name));
    if (statement.step() != SQLITE_ROW)
        return false;
    const auto count = statement.column(0);
    return std::holds_alternative<std::int64_t>(count) && std::get<std::int64_t>(count) != 0;
}

// IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and not
// halfway through the transaction.
bool Database::begin() { return exec("BEGIN IMMEDIATE"); }

// A failed commit can leave the transaction open, so the caller should follow it with rollback().
bool Database::commit() { return exec("COMMIT"); }

void Database::rollback()
{
    // Autocommit is off only inside a transaction. SQLite ends some transactions itself after an
    // error such as a full disk, and a ROLLBACK would then fail and replace the error being
    // reported.
    if (connection_ && !sqlite3_get_autocommit(connection_->db))
        exec("ROLLBACK");
}

int Database::errorCode() const
{
    return connection_ ? sqlite3_errcode(connection_->db) : openErrorCode_;
}

std::string Database::errorMessage() const
{
    return connection_ ? sqlite3_errmsg(connection_->db) : openErrorMessage_;
}

void Database::closeIdleConnections() { pool().clear(); }

void Database::setPageLimitForTesting(std::optional<unsigned> extraPages)
{
    // An allowance of 0 is a real cap that permits no growth; -1 is what stands for no cap.
    databasePageAllowance.store(extraPages ? static_cast<long long>(*extraPages) : -1);
}

} // namespace storage
