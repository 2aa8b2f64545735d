#pragma once

// The process-wide holder of the object store's file path. The store uses the held path when it
// is not empty, otherwise "LumoData.sqlite" in the documents folder.
#include <mutex>
#include <optional>
#include <string>

class LumoDBPath {
public:
    // The single holder, made on first use; stores the path when one is given.
    static LumoDBPath& instancePath(const std::optional<std::string>& path = std::nullopt);

    std::string dbPath() const;
    void setDbPath(std::string path);

    // The object store's database file.
    static std::string databasePath();

private:
    LumoDBPath() = default;

    mutable std::mutex mutex_;
    std::string dbPath_;
};
