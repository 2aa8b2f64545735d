/*
 * Holds the record's picture getters and its archiving, which writes three texts and reads them
 * back under the same keys.
 */
#include "media/pickers/LumoAssets.h"

namespace {
const bool lumoAssetsRegistered = (foundation::registerClasses<LumoAssets>(), true);
}

graphics::Image LumoAssets::thumbImage() const { return asset ? asset->thumbnail() : graphics::Image(); }

graphics::Image LumoAssets::originImage() const { return asset ? asset->fullScreenImage() : graphics::Image(); }

void LumoAssets::encodeWithCoder(foundation::KeyedArchiver& coder) const
{
    coder.encode(kGroupPropertyIDKey, foundation::Value(groupPropertyID));
    coder.encode(kGroupPropertyURLKey, foundation::Value(groupPropertyURL));
    coder.encode(kAssetPropertyURLKey, foundation::Value(assetPropertyURL));
}

// Pairs each key with the field it fills. A key without a value is skipped and its field keeps
// what it had. A value of another kind ends the reading at once, with the fields before it already
// filled.
bool LumoAssets::initWithCoder(const foundation::KeyedUnarchiver& coder)
{
    const std::pair<const char*, std::string*> fields[] = {{kGroupPropertyIDKey, &groupPropertyID},
        {kGroupPropertyURLKey, &groupPropertyURL}, {kAssetPropertyURLKey, &assetPropertyURL}};
    for (const auto& [key, field] : fields) {
        const auto& value = coder.decode(key);
        if (value.isNothing())
            continue;
        const auto* text = value.text();
        if (!text)
            return false;
        *field = *text;
    }
    return true;
}
