#pragma once

// One row of the contributors ranking, 60 points high: the rank mark (medals "ranking_tgm",
// "ranking_tsm", "ranking_tsb" on rows 1 to 3, the rank number from row 4), the round avatar
// (a tap tells the delegate), the nickname and "已共享%@个资料" with the share count.
#include "library/LumoGrassRootsTopInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class lumoGrassRootsTopDelegate {
public:
    virtual ~lumoGrassRootsTopDelegate() = default;
    virtual void didClickToGrassRootsPersonalDetail() {}
};

class LumoGrassRootsTopCell : public kit::TableViewCell {
public:
    static constexpr double kRowHeight = 60;
    static constexpr double kMarkSide = 25;
    static constexpr double kAvatarSide = 40;
    static constexpr graphics::Color kRankColor = graphics::Color::rgb(141, 178, 206);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(225, 225, 225);
    static constexpr const char* kCountFormat = "已共享%@个资料";

    LumoGrassRootsTopCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    // The medal of a row position (0 to 2), else none.
    static const char* medalImageName(long row);
    void setData(const LumoGrassRootsTopInfo& info, long row);
    void tapGestureToPersonalDetail();

    std::weak_ptr<lumoGrassRootsTopDelegate> delegate;
    const std::shared_ptr<kit::Label>& levelLevel() const { return levelLevel_; }
    const std::shared_ptr<kit::ImageView>& medalImageView() const { return medalImageView_; }
    const std::shared_ptr<kit::ImageView>& personalImageView() const { return personalImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& dataCountLabel() const { return dataCountLabel_; }

private:
    std::shared_ptr<kit::Label> levelLevel_;
    std::shared_ptr<kit::ImageView> medalImageView_;
    std::shared_ptr<kit::ImageView> personalImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> dataCountLabel_;
    std::shared_ptr<kit::View> lineView_;
};
