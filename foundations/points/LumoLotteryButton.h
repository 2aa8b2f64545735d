#pragma once

// One cell of the lottery board: an award's picture with its name as a strip along the bottom
// (or the picture alone over the whole cell for an award of type 3), on the board's cell
// frame. A cell without an award is a placeholder showing "cjmrt". The picture and title
// rectangles are fixed when the cell is made, whatever the content rectangle. Main thread only.
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"

#include <memory>

class LumoLotteryButton : public kit::Button {
public:
    // The award type that shows its picture only.
    static constexpr long long kPictureOnlyType = 3;
    // The title strip: as high as the 16-point system font's point size.
    static constexpr double kTitleStripHeight = 16;
    static constexpr double kCornerRadius = 8;
    static constexpr const char* kCellImageName = "cj_borad2";
    static constexpr const char* kLitCellImageName = "cj_borad";
    static constexpr const char* kPlaceholderPictureName = "cjmrt";

    LumoLotteryButton(kit::Size size, std::shared_ptr<LumoActivityManagerItemInfo> info);
    static std::shared_ptr<LumoLotteryButton> initWithSize(
        kit::Size size, std::shared_ptr<LumoActivityManagerItemInfo> info);

    // The award; none on placeholder cells.
    std::shared_ptr<LumoActivityManagerItemInfo> info;
    kit::Rect imageRect;
    kit::Rect titleLabelRect;

    // The view the award's picture loads into (at imageRect).
    const std::shared_ptr<kit::ImageView>& pictureView() const { return pictureView_; }

    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;
    void layoutSubviews() override;

private:
    std::shared_ptr<kit::ImageView> pictureView_;
};
