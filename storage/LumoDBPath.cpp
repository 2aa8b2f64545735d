/*
 * Holds one mutex-guarded path and resolves it again on each databasePath() call, so a path set
 * later takes effect at the next call.
 */
#include "storage/LumoDBPath.h"

#include "platform/foundation/process/AppFolders.h"

LumoDBPath& LumoDBPath::instancePath(const std::optional<std::string>& path)
{
    // Never deleted, so it stays usable during static destruction.
    static LumoDBPath* holder = new LumoDBPath();
    if (path)
        holder->setDbPath(*path);
    return *holder;
}

std::string LumoDBPath::dbPath() const
{
    std::lock_guard lock(mutex_);
    return dbPath_;
}

void LumoDBPath::setDbPath(std::string path)
{
    std::lock_guard lock(mutex_);
    dbPath_ = std::move(path);
}

std::string LumoDBPath::databasePath()
{
    std::string held = instancePath().dbPath();
    if (!held.empty())
        return held;
    return (foundation::AppFolders::documents() / "LumoData.sqlite").string();
}
