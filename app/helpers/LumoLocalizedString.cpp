/*
 * Looks up texts by key in a table loaded on first use, and fills their placeholders. The table is
 * shared by all threads under its mutex, while fill works on its arguments alone.
 */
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
    // An empty object, not null, so that a missing or malformed file is not read again on every
    // lookup.
    if (!bytes)
        return foundation::Json::object();
    // With exceptions off, bad JSON yields a discarded value, which fails the object test.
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

std::string LumoLocalizedString::fill(std::string_view format, std::initializer_list<std::string_view> texts)
{
    // The length of the conversion that the text starts with (after its "%"); 0 for none.
    const auto conversionLength = [](std::string_view rest) -> std::size_t {
        if (rest.starts_with('@'))
            return 1;
        // For "lld" two longs are counted and "d" ends it, giving 3; "lf" gives 0.
        std::size_t longs = 0;
        while (longs < 2 && longs < rest.size() && rest[longs] == 'l')
            ++longs;
        const bool integer = longs < rest.size() && std::string_view("diu").find(rest[longs]) != std::string_view::npos;
        return integer ? longs + 1 : 0;
    };
    std::string result;
    result.reserve(format.size());
    auto next = texts.begin();
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] == '%' && format.substr(i + 1).starts_with('%')) {
            result += '%';
            i += 2;
            continue;
        }
        const std::size_t length = format[i] == '%' ? conversionLength(format.substr(i + 1)) : 0;
        // A conversion without a text is copied as it stands: "%d of %d" with only "3" gives "3 of
        // %d". Inserted texts are not scanned again, so a "%@" inside one survives.
        if (length == 0 || next == texts.end()) {
            result += format[i++];
            continue;
        }
        result += *next++;
        i += 1 + length;
    }
    return result;
}
