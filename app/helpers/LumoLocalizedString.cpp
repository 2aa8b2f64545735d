#include "app/helpers/LumoLocalizedString.h"

#include "app/helpers/LumoFileData.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/values/Json.h"

#include <filesystem>
#include <mutex>

namespace {

struct Table {
    std::mutex mutex;
    std::filesystem::path folder;
    foundation::Json strings;
};

foundation::Json readStrings(const std::filesystem::path& folder)
{
    const auto bytes = LumoFileData::read(folder / "strings" / "Localizable.json", 1 << 20);
    if (!bytes)
        return foundation::Json::object();
    auto json = foundation::Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    return json.is_object() ? json : foundation::Json::object();
}

} // namespace

std::string LumoLocalizedString::localized(std::string_view key)
{
    static Table* table = new Table();
    const auto folder = foundation::AppFolders::resources();
    std::lock_guard lock(table->mutex);
    if (table->folder != folder || table->strings.is_null()) {
        table->strings = readStrings(folder);
        table->folder = folder;
    }
    const auto found = table->strings.find(key);
    if (found == table->strings.end() || !found->is_string())
        return std::string(key);
    return found->get<std::string>();
}
