#pragma once

// One row of the level grid: up to three round level buttons of one stage (its picture, best
// stars and name), each under a wider transparent tap button whose tag is the level's index in
// the stage. Sizes scale with k = screen width / 320; the cell's height is the tap buttons'
// bottom plus 28k.
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/lists/IndexPath.h"

#include <memory>
#include <string>
#include <vector>

class LumoAdvantureStageInfo;

class LumoAdvantureCellDelegate {
public:
    virtual ~LumoAdvantureCellDelegate() = default;
    // A level was tapped: the path's section is the stage, its row the level's index in the
    // stage's level list.
    virtual void didClickAdvantureCellButton(kit::Button& /*button*/, const kit::IndexPath& /*indexPath*/) {}
};

class LumoAdvantureCell : public kit::TableViewCell {
public:
    // The size before the layout sets the real height.
    static constexpr double height() { return 146; }
    static constexpr double kButtonWidth = 54;
    static constexpr double kFirstButtonX = 33;
    static constexpr double kButtonGap = 45;
    static constexpr double kVerticalMargin = 28;
    static constexpr graphics::Color kPassedColor = graphics::Color::rgb(44, 203, 126);
    static constexpr graphics::Color kKestrumPassedColor = graphics::Color::rgb(45, 209, 145);
    static constexpr graphics::Color kOpenColor = graphics::Color::rgb(109, 192, 255);

    // The row at indexPath.row of a stage's level list (levels 3 x row to 3 x row + 2).
    static std::shared_ptr<LumoAdvantureCell> initWithAdvantureStageInfos(
        const std::vector<std::shared_ptr<LumoAdvantureStageInfo>>& stageInfos, const kit::IndexPath& indexPath);

    kit::IndexPath indexPath;
    std::weak_ptr<LumoAdvantureCellDelegate> delegate;

    // One level button: disc, picture, stars, name; as high as the name's bottom.
    static std::shared_ptr<kit::View> stageButtonWithAdvantureStageInfo(const LumoAdvantureStageInfo& info);
    void clickAdvantureButton(kit::Control& sender);
    // "pt_round" for 0 stars, "pt_round1" to "pt_round3", else "".
    static std::string starImageNameByStarCount(long long count);

    // The level buttons and their tap buttons, left to right.
    const std::vector<std::shared_ptr<kit::View>>& stageButtons() const { return stageButtons_; }
    const std::vector<std::shared_ptr<kit::Button>>& tapButtons() const { return tapButtons_; }

    using kit::TableViewCell::TableViewCell;

private:
    std::vector<std::shared_ptr<kit::View>> stageButtons_;
    std::vector<std::shared_ptr<kit::Button>> tapButtons_;
};
