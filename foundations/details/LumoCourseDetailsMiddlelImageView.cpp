/*
 * Builds a material's cover as two layers, the picture and the type badge above it, and passes
 * taps on the picture to the owner's callback. The picture starts as a placeholder and is loaded
 * from the record's address unless the course is a downloaded one. The record is kept in the view,
 * because the tap reads the resource type from it later.
 */
#include "foundations/details/LumoCourseDetailsMiddlelImageView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/TapGestureRecognizer.h"

const char* LumoCourseDetailsMiddlelImageView::badgeImageNameForType(unsigned long long type)
{
    switch (type) {
    case LumoCourseDetailsInfo::kTypeVideo:
        return "details_play";
    case LumoCourseDetailsInfo::kTypeImage:
    case LumoCourseDetailsInfo::kTypeSlides:
    case LumoCourseDetailsInfo::kTypePdf:
    case LumoCourseDetailsInfo::kTypeHtmlPackage:
    case LumoCourseDetailsInfo::kTypeWebLink:
    case LumoCourseDetailsInfo::kTypeHtml5Page:
        return "details_picture";
    default:
        return "";
    }
}

LumoCourseDetailsMiddlelImageView::LumoCourseDetailsMiddlelImageView(kit::Size size)
    : kit::View(kit::Rect{{0, 0}, size})
{
}

std::shared_ptr<LumoCourseDetailsMiddlelImageView> LumoCourseDetailsMiddlelImageView::initWithSize(
    kit::Size size, const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo)
{
    auto view = std::make_shared<LumoCourseDetailsMiddlelImageView>(size);
    view->courseDetailsInfo = courseDetailsInfo;
    view->setBackgroundColor(graphics::Color::clear());
    view->setUserInteractionEnabled(true);

    const auto placeholder = LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName);
    auto image = std::make_shared<kit::ImageView>(placeholder);
    image->setFrame({{0, 0}, size});
    image->layer().setCornerRadius(5);
    image->layer().setMasksToBounds(true);
    image->setUserInteractionEnabled(true);
    // Without a record, or for a downloaded course, the placeholder stays and no address is
    // loaded.
    if (courseDetailsInfo && !courseDetailsInfo->isDownloadedCourse)
        UIImageViewUrlString::setImageWithUrlString(*image, courseDetailsInfo->middleImageUrl, placeholder);
    // The view owns the picture and, through it, the tap block; a strong capture would be a cycle
    // that keeps the view alive.
    std::weak_ptr<LumoCourseDetailsMiddlelImageView> weak = view;
    image->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (const auto self = weak.lock())
            self->tappedCourseImage();
    }));
    view->addSubview(image);
    view->middleImageView = image;

    const unsigned long long type = courseDetailsInfo ? courseDetailsInfo->originResourceType : 0;
    const std::string_view badgeName = badgeImageNameForType(type);
    // Added even when the type has no picture, so badgeImageView() is set for every view made
    // here.
    auto badge = std::make_shared<kit::ImageView>();
    if (!badgeName.empty())
        badge->setImage(LumoBundleImage::named(badgeName));
    UIViewFrame::setSize(*badge, kBadgeSize);
    // In a view of 300 by 200 the centre is (150, 100), which puts the badge's corner at (120.75,
    // 70.75).
    UIViewFrame::setPosition(*badge, {size.width / 2, size.height / 2}, {0.5, 0.5});
    view->addSubview(badge);
    view->badgeImageView_ = badge;
    return view;
}

void LumoCourseDetailsMiddlelImageView::tappedCourseImage()
{
    // The type is read at the tap, so a record replaced after building counts; without a record 0
    // is reported.
    if (didClickImageCallBack)
        didClickImageCallBack(courseDetailsInfo ? courseDetailsInfo->originResourceType : 0);
}
