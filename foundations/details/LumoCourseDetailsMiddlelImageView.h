#pragma once

// The cover picture of a material's details header: the picture with rounded
// corners, the badge of its resource type centred on it, and a single tap that
// reports the resource type.
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "platform/kit/View.h"

#include <functional>
#include <memory>

namespace kit {
class ImageView;
} // namespace kit

class LumoCourseDetailsMiddlelImageView : public kit::View {
public:
    static constexpr kit::Size kBadgeSize{58.5, 58.5};

    // initWithSize:courseDetailsInfo:.
    static std::shared_ptr<LumoCourseDetailsMiddlelImageView> initWithSize(
        kit::Size size, const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo);

    explicit LumoCourseDetailsMiddlelImageView(kit::Size size);

    // The badge picture of a resource type: "details_play", "details_picture", or
    // "" for none.
    static const char* badgeImageNameForType(unsigned long long type);

    std::shared_ptr<kit::ImageView> middleImageView;
    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo;
    // Called with the record's resource type on a tap on the picture.
    std::function<void(unsigned long long)> didClickImageCallBack;

    const std::shared_ptr<kit::ImageView>& badgeImageView() const { return badgeImageView_; }

    void tappedCourseImage();

private:
    std::shared_ptr<kit::ImageView> badgeImageView_;
};
