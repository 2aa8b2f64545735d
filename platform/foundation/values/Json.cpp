#include "platform/foundation/values/Json.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace foundation {
namespace {

// Whether the text's lists and dictionaries nest deeper than the limit. Brackets inside texts
// do not count; for text that is JSON the count is exact, and other text fails to parse anyway.
bool nestsDeeperThan(std::string_view text, int limit)
{
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

Json parseJson(std::string_view text)
{
    if (nestsDeeperThan(text, kMaxNestingDepth))
        return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

int jsonDepth(const Json& json, int limit)
{
    int deepest = 0;
    std::vector<std::pair<const Json*, int>> pending{{&json, 0}};
    while (!pending.empty()) {
        const auto [value, above] = pending.back();
        pending.pop_back();
        if (!value->is_structured())
            continue;
        const int level = above + 1;
        if (level > limit)
            return limit + 1;
        deepest = std::max(deepest, level);
        for (const Json& element : *value)
            pending.emplace_back(&element, level);
    }
    return deepest;
}

} // namespace foundation
