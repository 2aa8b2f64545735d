#pragma once

// The small count view of course rows: a number beside a shipped icon (comments, favourites,
// praises), or a price beside a picture loaded from an address (the organisation's coin).
// It is 20 high and exactly as wide as its content; its parts are made once, at construction.
#include "platform/foundation/values/Text.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>
#include <string_view>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoCourseCommentView : public kit::View {
public:
    static constexpr double kHeight = 20;
    static constexpr double kGap = 3;
    static constexpr double kIconSize = 20;
    static constexpr double kPictureWidth = 16;
    static constexpr double kPictureHeight = 17;
    static constexpr double kMaxTextWidth = 200;
    static constexpr const char* kDefaultImageName = "details_reply";

    // The number (as an integer) in grey 102 size 12, then the named shipped icon (none for an
    // empty name).
    static std::shared_ptr<LumoCourseCommentView> initWithWithNumber(long long number);
    static std::shared_ptr<LumoCourseCommentView> initWithWithNumber(long long number, std::string_view imageName);
    // The picture of the address, then the text in gold size 14.
    static std::shared_ptr<LumoCourseCommentView> initWithWithImageName(
        const foundation::Text& imageUrl, std::string_view text);
    // A course's price in whole coins beside the organisation's coin picture (the rows' price).
    static std::shared_ptr<LumoCourseCommentView> priceViewWithPrice(double price);

    LumoCourseCommentView();
    const std::shared_ptr<kit::Label>& label() const { return label_; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }

private:
    std::shared_ptr<kit::Label> label_;
    std::shared_ptr<kit::ImageView> imageView_;
};
