/*
 * Sorts a picture source into the field for its kind, then serves the large picture and the
 * thumbnail from those fields, filling each on first need and keeping it.
 */
#include "media/photos/LumoPhotoBrowserPhoto.h"

std::shared_ptr<LumoPhotoBrowserPhoto> LumoPhotoBrowserPhoto::photoAnyImageObjWith(PhotoObject object)
{
    auto photo = std::make_shared<LumoPhotoBrowserPhoto>();
    photo->setPhotoObj(std::move(object));
    return photo;
}

void LumoPhotoBrowserPhoto::setPhotoObj(PhotoObject object)
{
    photoObj_ = std::move(object);
    if (const auto* asset = std::get_if<std::shared_ptr<LumoAssets>>(&photoObj_))
        asset_ = *asset;
    else if (const auto* url = std::get_if<LumoPhotoBrowserURL>(&photoObj_))
        photoURL_ = url->absoluteString;
    else if (const auto* image = std::get_if<graphics::Image>(&photoObj_))
        photoImage_ = *image;
    else if (const auto* text = std::get_if<std::string>(&photoObj_))
        photoURL_ = *text;
}

const graphics::Image& LumoPhotoBrowserPhoto::photoImage()
{
    // A picture given through setPhotoImage takes precedence over the library's.
    if (photoImage_.isNull() && asset_)
        photoImage_ = asset_->originImage();
    return photoImage_;
}

const graphics::Image& LumoPhotoBrowserPhoto::thumbImage()
{
    // A null result isn't remembered as final: the next call tries again, so a picture set in
    // between is found.
    if (thumbImage_.isNull())
        thumbImage_ = asset_ ? asset_->thumbImage() : photoImage_;
    return thumbImage_;
}
