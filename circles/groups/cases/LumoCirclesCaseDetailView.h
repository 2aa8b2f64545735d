#pragma once

// The header of a case detail: the case's picture across the full width (only when the case's
// imgURL is not the empty text), its title, the age of its publication, its text and, when
// the case has a share address, the share button. The height comes from
// setViewHeightWithDetailInfo before the header is made, with the reading font size chosen by
// the user added to the title and the text.
//
// The picture's size is the remote picture's, which may take a download to learn; the header
// never waits for it. It starts with the size of the placeholder picture and takes the real
// size through setPictureSize, which lays it out again and changes its height. Main thread only,
// except pictureSizeWithAddress, which blocks and belongs on a background queue.
#include "foundations/circles/LumoDiscussCaseInfo.h"

#include "media/sharing/LumoSharedButton.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>
#include <string>

class LumoCirclesCaseDetailView : public kit::View {
public:
    static constexpr double kInset = 20;
    static constexpr double kGap = 10;
    static constexpr double kShareGap = 40;
    // What a share address adds to the height.
    static constexpr double kShareHeight = 80;
    static constexpr double kTitleFontSize = 16;
    static constexpr double kTimeFontSize = 10;
    static constexpr double kContentFontSize = 15;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kTimeColor = graphics::Color::rgb(153, 153, 153);
    static constexpr graphics::Color kContentColor = graphics::Color::rgb(102, 102, 102);
    static constexpr const char* kPlaceholderImageName = "image_placeholder";

    // Lays the header out for the case at the frame's width; a picture size without width stands
    // for the placeholder picture's.
    LumoCirclesCaseDetailView(kit::Rect frame, std::shared_ptr<LumoDiscussCaseInfo> detailInfo,
        graphics::Size pictureSize = {});
    static std::shared_ptr<LumoCirclesCaseDetailView> initWithFrame(
        kit::Rect frame, std::shared_ptr<LumoDiscussCaseInfo> detailInfo, graphics::Size pictureSize = {});

    // P + T + 10 + L + 10 + C + 40, plus 80 with a share address, at the screen's width.
    static double setViewHeightWithDetailInfo(const LumoDiscussCaseInfo& detailInfo, graphics::Size pictureSize = {});
    // Whether the header shows a picture: every case but one whose imgURL is the empty text.
    static bool showsPicture(const LumoDiscussCaseInfo& detailInfo);
    // The absolute address of the case's picture; "" when there is none to ask for.
    static std::string pictureAddress(const LumoDiscussCaseInfo& detailInfo);
    // The picture's size from the image-size service, or the placeholder's when that finds no
    // width. Blocks while it asks the server; any thread.
    static graphics::Size pictureSizeWithAddress(const std::string& address);
    static graphics::Size placeholderPictureSize();
    // The reading font size's addition to the title and the text.
    static double additionFontSize();

    // Lays the header out again for the picture size and takes the new height.
    void setPictureSize(graphics::Size pictureSize);
    graphics::Size pictureSize() const { return pictureSize_; }

    // Shares the case's picture, title, text and address.
    void clickSharedButton(kit::Button& button);

    const std::shared_ptr<LumoDiscussCaseInfo>& detailInfo() const { return detailInfo_; }
    const std::shared_ptr<kit::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<LumoSharedButton>& shareBtn() const { return shareBtn_; }

private:
    void layOut();

    std::shared_ptr<LumoDiscussCaseInfo> detailInfo_;
    graphics::Size pictureSize_;
    std::shared_ptr<kit::ImageView> imageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> contentLabel_;
    std::shared_ptr<LumoSharedButton> shareBtn_;
};
