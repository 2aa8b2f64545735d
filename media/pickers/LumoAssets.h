#pragma once

// One picture picked in the multi-image picker: the album it was picked in (persistent id and
// address), the asset's address, which identifies the record within a selection, and the asset's
// full-screen picture once the library has found it. Archivable under three keys; the picture and
// the asset are not archived, so a restored record names its asset only by address.
#include "platform/devices/photos/Asset.h"
#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/graphics/Image.h"

#include <memory>
#include <string>

class LumoAssets : public foundation::Object, public foundation::Coding {
    LUMO_OBJECT(LumoAssets)
public:
    static constexpr const char* kGroupPropertyIDKey = "kLumoPickerGroupPropertyID";
    static constexpr const char* kGroupPropertyURLKey = "kLumoPickerGroupPropertyURL";
    static constexpr const char* kAssetPropertyURLKey = "kLumoPickerAssetPropertyURL";

    std::string groupPropertyID;
    std::string groupPropertyURL;
    std::string assetPropertyURL;
    // Filled when the look-up of the address succeeded.
    graphics::Image photo;
    // The library asset; the picker leaves it empty.
    std::shared_ptr<const devices::Asset> asset;

    // The asset's thumbnail and full-screen picture; null while there is no asset.
    graphics::Image thumbImage() const;
    graphics::Image originImage() const;

    void encodeWithCoder(foundation::KeyedArchiver& coder) const override;
    // Reads the three keys; a key that is not a text fails the record.
    bool initWithCoder(const foundation::KeyedUnarchiver& coder) override;
};
