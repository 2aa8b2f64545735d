#pragma once

// One picture of the photo browser, made from any picture-like object: a photo picked from the
// library (a LumoAssets record), an address, a picture in memory or a text holding an address.
// Setting the object sorts it into the field that fits it; anything else is only kept. A picked
// photo lends its pictures on demand: the large one is taken once, when first asked for, and kept.
#include "media/pickers/LumoAssets.h"

#include "platform/graphics/Image.h"

#include <memory>
#include <string>
#include <variant>

// An address given as such (not as a text).
struct LumoPhotoBrowserURL {
    std::string absoluteString;
};

class LumoPhotoBrowserPhoto {
public:
    using PhotoObject =
        std::variant<std::monostate, std::shared_ptr<LumoAssets>, LumoPhotoBrowserURL, graphics::Image, std::string>;

    static std::shared_ptr<LumoPhotoBrowserPhoto> photoAnyImageObjWith(PhotoObject object);

    const PhotoObject& photoObj() const { return photoObj_; }
    void setPhotoObj(PhotoObject object);

    const std::shared_ptr<LumoAssets>& asset() const { return asset_; }
    // Empty unless the object was an address or a text.
    const std::string& photoURL() const { return photoURL_; }
    // The picture in memory; for a library photo its full-size picture, read once.
    const graphics::Image& photoImage();
    void setPhotoImage(graphics::Image image) { photoImage_ = std::move(image); }
    // The library photo's thumbnail, else the picture in memory as it stands (never read from
    // the library for this).
    const graphics::Image& thumbImage();
    void setThumbImage(graphics::Image image) { thumbImage_ = std::move(image); }

private:
    PhotoObject photoObj_;
    std::shared_ptr<LumoAssets> asset_;
    std::string photoURL_;
    graphics::Image photoImage_;
    graphics::Image thumbImage_;
};
