/*
 * Finds column types in a fixed table of type names.
 */
#include "storage/ModelLayout.h"

#include <array>
#include <utility>

namespace storage {

// Names must match exactly; "NSString" has no entry and gives TEXT. The result points at a
// literal, so ModelColumn can keep the view without owning it.
std::string_view columnTypeFor(std::string_view typeName)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTypes{{
        {"i", "INT"},
        {"f", "FLOAT"},
        {"B", "BOOL"},
        {"d", "DOUBLE"},
        {"q", "LONG"},
        {"NSData", "BLOB"},
        {"UIImage", "BLOB"},
        {"NSNumber", "INT"},
    }};
    for (const auto& [name, type] : kTypes)
        if (name == typeName)
            return type;
    return "TEXT";
}

} // namespace storage
