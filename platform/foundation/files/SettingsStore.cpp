/*
 * Keeps each store's whole map in memory in step with its property-list file. Reads are answered
 * from the map under the store's mutex. A change is made on a copy, encoded, decoded again and
 * written, and only then becomes the map, so a failed save leaves memory as it was. The standard
 * stores sit in one process-wide table, keyed by file path and guarded by a mutex of its own.
 */
#include "platform/foundation/files/SettingsStore.h"

#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/files/PropertyList.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/process/Slot.h"

#include <cstdio>
#include <map>
#include <memory>

namespace foundation {
namespace fs = std::filesystem;
namespace {

struct Standard {
    std::mutex mutex;
    std::string domain = "com.lumo.client";
    // Stores are kept for the process, so references handed out stay valid after a home change.
    std::map<fs::path, std::unique_ptr<SettingsStore>> stores;
};

constinit Slot<void(const fs::path&)> beforeReplaceHook;

Standard& standardState()
{
    // Allocated once and not destroyed, so stores handed out stay usable while static objects are
    // torn down at exit.
    static auto* s = new Standard();
    return *s;
}

// The file's contents; nothing when there is no file, or when it cannot be read or is damaged
// (too large, too deep, not a property list, or not a dictionary).
struct Contents {
    Value::Dictionary values;
    bool damaged = false;
};

Contents readFile(const fs::path& file)
{
    auto read = FileReader::read(file, PropertyList::kMaxReadSize);
    if (!read)
        return {{}, read.failure != FileReader::Failure::Missing};
    auto value = PropertyList::decode(*read.bytes);
    if (!value || !value->dictionary())
        return {{}, true};
    return {std::move(*value->dictionary()), false};
}

} // namespace

SettingsStore& SettingsStore::standard()
{
    auto& s = standardState();
    std::lock_guard lock(s.mutex);
    fs::path file = AppFolders::preferences() / (s.domain + ".plist");
    // Keyed by the full path, so a changed home or domain gets its own store, and changing back
    // finds the earlier one. The lock is held through construction, so two first callers cannot
    // make two stores for one file.
    auto& store = s.stores[file];
    if (!store)
        store = std::make_unique<SettingsStore>(file);
    return *store;
}

void SettingsStore::setStandardDomain(std::string domain)
{
    auto& s = standardState();
    std::lock_guard lock(s.mutex);
    s.domain = std::move(domain);
}

void SettingsStore::setBeforeReplaceHook(std::function<void(const fs::path&)> hook)
{
    beforeReplaceHook.set(std::move(hook));
}

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file))
{
    // A save cut short by the end of its process leaves its temporary file beside the store.
    FileWriter::removeLeftovers(file_.parent_path());
    reload();
}

Value SettingsStore::object(std::string_view key) const
{
    std::lock_guard lock(mutex_);
    for (const auto& [name, value] : contents_)
        if (name == key)
            return value;
    return {};
}

bool SettingsStore::contains(std::string_view key) const { return !object(key).isNothing(); }

bool SettingsStore::setObject(std::string_view key, Value value)
{
    std::lock_guard lock(mutex_);
    Value contents(contents_);
    if (value.isNothing()) {
        // Removing an absent key changes nothing, so it succeeds without rewriting the file.
        if (!contents.remove(key))
            return true;
    } else {
        contents.set(key, std::move(value));
    }
    auto written = write(*contents.dictionary());
    if (!written)
        return false;
    // What the file holds, so reads now and after a reload agree.
    contents_ = std::move(*written);
    return true;
}

bool SettingsStore::removeObject(std::string_view key) { return setObject(key, Value()); }

bool SettingsStore::removeAll()
{
    std::lock_guard lock(mutex_);
    // The file goes first: if it cannot be removed, the map in memory is kept too.
    if (!FileWriter::remove(file_))
        return false;
    contents_.clear();
    return true;
}

std::vector<std::string> SettingsStore::keys() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(contents_.size());
    for (const auto& member : contents_)
        names.push_back(member.first);
    return names;
}

Value::Dictionary SettingsStore::dictionaryRepresentation() const
{
    std::lock_guard lock(mutex_);
    return contents_;
}

void SettingsStore::reload()
{
    Contents contents = readFile(file_);
    std::lock_guard lock(mutex_);
    if (contents.damaged && !reportedDamage_) {
        // Not reset by a good read, so later damage to the same store's file goes unreported.
        reportedDamage_ = true;
        std::fprintf(stderr, "settings: %s is damaged or unreadable; the settings start empty\n", file_.c_str());
    }
    contents_ = std::move(contents.values);
}

std::optional<Value::Dictionary> SettingsStore::write(const Value::Dictionary& contents)
{
    auto bytes = PropertyList::encode(Value(contents));
    // Decoding before writing keeps bytes that could not be read back, such as more than 4 MiB,
    // from replacing a good file. It also yields the values as storage changes them: a malformed
    // UTF-8 byte comes back as U+FFFD.
    auto decoded = bytes ? PropertyList::decode(*bytes) : std::nullopt;
    if (!decoded || !decoded->dictionary())
        return std::nullopt;
    FileWriter::Options options;
    options.mode = 0600;
    // Fetched at each write, so a hook set later also reaches stores that already exist.
    options.beforeCommit = beforeReplaceHook.get();
    if (!FileWriter::write(file_, *bytes, options).written())
        return std::nullopt;
    return std::move(*decoded->dictionary());
}

} // namespace foundation
