#pragma once

// The row of one material in the materials lists and the search results: cover, title,
// contributor (or creation time on the user's own materials), resource-type label and the counts
// of views, praises and rewards. Every view is placed by constraints on the content view; the
// cover fixes the row at 15 + 85 + 15 = 115 points. On the user's own materials the edit button
// opens a sheet offering "共享" or "撤回" (by the state read at the tap) and a red "删除"; the
// choice reaches didClickEditData as action code 1 share, 2 delete or 3 withdraw. A cancel, or
// no callback, reports nothing. Main thread only.
#include "foundations/library/LumoGrassRootsLibraryInfo.h"

#include "foundations/circles/LumoCirclesActionSheet.h"
#include "ui/views/LumoLineView.h"

#include "platform/foundation/values/Number.h"
#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

class LumoGrassRootsInfomationCell : public kit::TableViewCell, public LumoCircelsActionSheetDelegate {
public:
    static constexpr double kCoverTop = 15;
    static constexpr double kCoverLeft = 10;
    static constexpr kit::Size kCoverSize{120, 85};
    // The cover and its margins make the row: the texts beside it never push it higher.
    static constexpr double kRowHeight = 115;
    static constexpr double kEditSide = 30;
    static constexpr double kTypeHeight = 16;
    static constexpr double kNameWidthShare = 0.38;
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kCountColor = graphics::Color::rgb(139, 139, 139);
    static constexpr graphics::Color kTypeColor = graphics::Color::rgb(242, 45, 45);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(225, 225, 225);
    static constexpr const char* kPlaceholderImageName = "image_placeholder";
    static constexpr const char* kEditImageName = "myspace_edit_btn";
    static constexpr const char* kRewardImageName = "grassroots_reward";
    static constexpr const char* kAgreeImageName = "grassroots_agree";
    static constexpr const char* kBrowseImageName = "grassroots_browse";
    static constexpr const char* kShareTitle = "共享";
    static constexpr const char* kWithdrawTitle = "撤回";
    static constexpr const char* kDeleteTitle = "删除";
    static constexpr const char* kCreatedFormat = "创建于%@";
    // The list's action codes.
    static constexpr long long kActionShare = 1;
    static constexpr long long kActionDelete = 2;
    static constexpr long long kActionWithdraw = 3;

    using EditCallback = std::function<void(const foundation::Number& libraryId, long long action, long long state)>;

    LumoGrassRootsInfomationCell(kit::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<LumoGrassRootsLibraryInfo>& model() const { return model_; }
    // Keeps the record and fills the row.
    void setModel(std::shared_ptr<LumoGrassRootsLibraryInfo> model);
    void setData(const LumoGrassRootsLibraryInfo& model);
    bool isShowEditButton() const { return isShowEditButton_; }
    // YES: own materials (no nickname, "创建于…" in its place, the edit button); NO: no edit button.
    void setIsShowEditButton(bool show);
    EditCallback didClickEditData;

    // The edit button's action: the sheet of the record's actions.
    void editData();
    void actionSheet(LumoCirclesActionSheet& sheet, long index) override;

    const std::shared_ptr<kit::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& columnLabel() const { return columnLabel_; }
    const std::shared_ptr<kit::Label>& browseLabel() const { return browseLabel_; }
    const std::shared_ptr<kit::Label>& likeLabel() const { return likeLabel_; }
    const std::shared_ptr<kit::Label>& rewardLabel() const { return rewardLabel_; }
    const std::shared_ptr<kit::Button>& editButton() const { return editButton_; }

private:
    void makeConstraints();

    std::shared_ptr<LumoGrassRootsLibraryInfo> model_;
    bool isShowEditButton_ = true;
    std::shared_ptr<kit::ImageView> iconImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> columnLabel_;
    std::shared_ptr<kit::ImageView> browseImageView_;
    std::shared_ptr<kit::Label> browseLabel_;
    std::shared_ptr<kit::ImageView> likeImageView_;
    std::shared_ptr<kit::Label> likeLabel_;
    std::shared_ptr<kit::ImageView> rewardImageView_;
    std::shared_ptr<kit::Label> rewardLabel_;
    std::shared_ptr<kit::Button> editButton_;
    std::shared_ptr<LumoLineView> lineView_;
};

static_assert(LumoGrassRootsInfomationCell::kRowHeight
    == 2 * LumoGrassRootsInfomationCell::kCoverTop + LumoGrassRootsInfomationCell::kCoverSize.height);
