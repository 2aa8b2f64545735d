#pragma once

// The application's settings store: a persistent map from text keys to values (text, number,
// truth value, date, bytes, list, dictionary) kept as a property-list file in
// Library/Preferences. Every change is durable when it returns: the whole map is written to a
// temporary file, flushed and synced, then renamed over the old file, so an interruption leaves
// either the old or the new file whole. The file is readable and writable by its owner only.
// A store may be used from several threads.
#include "platform/foundation/values/Value.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class SettingsStore {
public:
    // The store of the current app home: Library/Preferences/<domain>.plist. It follows
    // AppFolders: after the home changes, standard() is the new home's store.
    static SettingsStore& standard();
    // The domain (file name without ".plist") of the standard store; "com.lumo.client" by default.
    static void setStandardDomain(std::string domain);

    // A store on the given file; its contents are read now. A missing file is an empty store; so
    // is one that cannot be read or is damaged (larger than PropertyList::kMaxReadSize, nested
    // too deep, not a property-list dictionary), which the store says once on the error output.
    // The next change replaces such a file.
    explicit SettingsStore(std::filesystem::path file);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const std::filesystem::path& path() const { return file_; }

    // The stored value; nothing when the key is absent.
    Value object(std::string_view key) const;
    bool contains(std::string_view key) const;
    // Stores the value; nothing removes the key. False when the value cannot be stored or the
    // file cannot be written; the store keeps its previous contents then.
    bool setObject(std::string_view key, Value value);
    bool removeObject(std::string_view key);
    // Removes every key and the file itself.
    bool removeAll();
    std::vector<std::string> keys() const;
    Value::Dictionary dictionaryRepresentation() const;
    // Reads the file again (another process may have written it); as when made, a damaged file
    // reads as empty.
    void reload();

    // Test hook: called with the temporary file once it is written and synced, just before it
    // replaces the store's file. Empty removes the hook.
    static void setBeforeReplaceHook(std::function<void(const std::filesystem::path&)> hook);

private:
    // Writes the contents durably; the contents as the file now holds them, or nothing.
    std::optional<Value::Dictionary> write(const Value::Dictionary& contents);

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    Value::Dictionary contents_;
    bool reportedDamage_ = false;
};

} // namespace foundation
