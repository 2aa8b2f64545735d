#pragma once

// One member row of the member picker: a round avatar, the nickname over the real name, a
// hairline along the bottom and the tick button on the right, which shows whether the member is
// chosen. A tap on the tick reports the row's index and section (set by the list) to the
// delegate; the row itself shows no selection highlight.
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

namespace kit {
class Button;
class ImageView;
class Label;
} // namespace kit
class LumoCirclesFriendAndCollCell;
class LumoCreatorInfo;
class LumoLineView;

class LumoCirclesFriendAndCollDeleagte {
public:
    virtual ~LumoCirclesFriendAndCollDeleagte() = default;
    virtual void lumoCirclesFriAndColl(LumoCirclesFriendAndCollCell& cell, kit::Button& button, long index, long section) = 0;
};

class LumoCirclesFriendAndCollCell : public kit::TableViewCell {
public:
    static constexpr double kRowHeight = 60;
    static constexpr double kAvatarSize = 38;
    static constexpr double kTickSize = 20;
    static constexpr double kMargin = 10;
    static constexpr const char* kSelectedImageName = "icon_data_select";
    static constexpr const char* kUnselectedImageName = "icon_data_noselect";

    explicit LumoCirclesFriendAndCollCell(const std::string& reuseIdentifier);

    const std::shared_ptr<LumoCreatorInfo>& creatorInfo() const { return creatorInfo_; }
    void setCreatorInfo(std::shared_ptr<LumoCreatorInfo> info) { creatorInfo_ = std::move(info); }
    long index() const { return index_; }
    void setIndex(long index) { index_ = index; }
    long section() const { return section_; }
    void setSection(long section) { section_ = section; }
    bool isRealName() const { return isRealName_; }
    void setIsRealName(bool on) { isRealName_ = on; }
    std::shared_ptr<LumoCirclesFriendAndCollDeleagte> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCirclesFriendAndCollDeleagte>& delegate) { delegate_ = delegate; }

    // Shows the member set last: avatar, both names and the tick of its mark.
    void cellWithData();

    const std::shared_ptr<kit::ImageView>& headImageView() const { return headImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& realNameLabel() const { return realNameLabel_; }
    const std::shared_ptr<LumoLineView>& lineView() const { return lineView_; }
    const std::shared_ptr<kit::Button>& selectBtn() const { return selectBtn_; }

    void layoutSubviews() override;

private:
    void selectTapped();

    std::shared_ptr<LumoCreatorInfo> creatorInfo_;
    long index_ = 0;
    long section_ = 0;
    bool isRealName_ = false;
    std::weak_ptr<LumoCirclesFriendAndCollDeleagte> delegate_;
    std::shared_ptr<kit::ImageView> headImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> realNameLabel_;
    std::shared_ptr<LumoLineView> lineView_;
    std::shared_ptr<kit::Button> selectBtn_;
};
