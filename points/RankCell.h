#pragma once

// One row of a study ranking, screen wide and kRowHeight high, everything centred on the row's
// middle: the place (a medal for the first three rows, else the record's own rankNo in italics),
// the avatar and real name as one group around the screen's middle, and the points at the right.
// A tap on the avatar hands the record to the delegate. Main thread.
#include "points/RankInfo.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/IndexPath.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class RankCellDelegate {
public:
    virtual ~RankCellDelegate() = default;
    virtual void didClickRankCellWithRankInfo(const std::shared_ptr<RankInfo>& /*info*/) { }
};

class RankCell : public kit::TableViewCell {
public:
    static constexpr double kRowHeight = 64;
    static constexpr double kMedalSide = 24;
    static constexpr double kMedalLeft = 25;
    static constexpr double kNumberLeft = 33;
    static constexpr double kNumberMaxWidth = 90;
    static constexpr double kAvatarSide = 40;
    static constexpr double kNameGap = 8;
    static constexpr double kNameWidth = 75;
    static constexpr double kNameHeight = 18;
    static constexpr double kGroupWidth = kAvatarSide + kNameGap + kNameWidth; // 123
    // The group's left edge lies this far left of the screen's middle.
    static constexpr double kGroupLeftFromMiddle = 61;
    static constexpr double kScoreMaxWidth = 150;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kScoreColor = graphics::Color::rgb(102, 102, 102);
    static constexpr graphics::Color kAvatarBorderColor = graphics::Color::rgb(204, 204, 204);
    // The medals of rows 0, 1 and 2.
    static constexpr const char* kMedalImageNames[3] = {"ranking_tgm", "ranking_tsm", "ranking_tsb"};

    // initWithRankinfo:atIndexPath:
    static std::shared_ptr<RankCell> initWithRankinfo(std::shared_ptr<RankInfo> info, const kit::IndexPath& indexPath);

    const std::shared_ptr<RankInfo>& rankinfo() const { return rankinfo_; }
    std::shared_ptr<RankCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<RankCellDelegate>& delegate) { delegate_ = delegate; }

    // The avatar's tap: the record to the delegate.
    void tapGesture();

    // The parts: the medal (rows 0 to 2) or the place number, the avatar group, the points.
    const std::shared_ptr<kit::ImageView>& medalImageView() const { return medalImageView_; }
    const std::shared_ptr<kit::Label>& rankLabel() const { return rankLabel_; }
    const std::shared_ptr<kit::View>& groupView() const { return groupView_; }
    const std::shared_ptr<kit::ImageView>& avatarImageView() const { return avatarImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& scoreLabel() const { return scoreLabel_; }

    RankCell();

private:
    void build(const kit::IndexPath& indexPath);

    std::shared_ptr<RankInfo> rankinfo_;
    std::weak_ptr<RankCellDelegate> delegate_;
    std::shared_ptr<kit::ImageView> medalImageView_;
    std::shared_ptr<kit::Label> rankLabel_;
    std::shared_ptr<kit::View> groupView_;
    std::shared_ptr<kit::ImageView> avatarImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> scoreLabel_;
};
