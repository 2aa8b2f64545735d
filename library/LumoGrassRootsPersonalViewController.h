/*
 * Declares three types that depend on each other one way: the screen creates the header and the
 * cells and feeds them data, while neither of those knows the screen. The screen works from two
 * pieces of state, the contributor's record and the row list inherited from the base class, which
 * the table callbacks read by index. Header and cell hand out their subviews through const
 * getters, so callers can reach the views but not replace them.
 */
#pragma once

// The page of one top contributor: a header in the theme colour with the avatar and nickname, a
// strip with the contributor's totals from the ranking ("共享 n 个资料 收到 n 个点赞 收到 n
// 个打赏", the numbers in blue), and the contributor's shared materials, newest first, 10 a
// page. A row opens the material; the search item searches this contributor's shared materials.
// Main thread only.
#include "foundations/library/LumoGrassRootsLibraryInfo.h"
#include "library/LumoGrassRootsTopInfo.h"

#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <string>

class LumoGrassRootsPersonalHeaderView : public kit::View {
public:
    // The corner radius and the header's total height are both derived from this side.
    static constexpr double kAvatarSide = 60;
    // Accepts a null creator. The subviews exist only in headers built through this call.
    static std::shared_ptr<LumoGrassRootsPersonalHeaderView> initWithCreatorInfo(const std::shared_ptr<LumoCreatorInfo>& creator);
    const std::shared_ptr<kit::ImageView>& avatarImageView() const { return avatar_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return name_; }

private:
    std::shared_ptr<kit::ImageView> avatar_;
    std::shared_ptr<kit::Label> name_;
};

class LumoGrassRootsPersonalCell : public kit::TableViewCell {
public:
    static constexpr graphics::Color kTypeColor = graphics::Color::rgb(242, 45, 45);
    static constexpr graphics::Color kCountColor = graphics::Color::rgb(139, 139, 139);
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(225, 225, 225);

    LumoGrassRootsPersonalCell(kit::TableViewCellStyle style, std::string reuseIdentifier);
    const std::shared_ptr<LumoGrassRootsLibraryInfo>& model() const { return model_; }
    // Stores the model and fills the labels; null stands for an empty record.
    void setModel(std::shared_ptr<LumoGrassRootsLibraryInfo> model);
    void setData(const LumoGrassRootsLibraryInfo& model);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& columnLabel() const { return columnLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& rewardLabel() const { return rewardLabel_; }
    const std::shared_ptr<kit::Label>& likeLabel() const { return likeLabel_; }
    const std::shared_ptr<kit::Label>& browseLabel() const { return browseLabel_; }

private:
    // Null until the first setModel() call; setData() does not touch it.
    std::shared_ptr<LumoGrassRootsLibraryInfo> model_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> columnLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> browseLabel_;
    std::shared_ptr<kit::Label> rewardLabel_;
    std::shared_ptr<kit::Label> likeLabel_;
    std::shared_ptr<kit::ImageView> likeImageView_;
    std::shared_ptr<kit::ImageView> rewardImageView_;
    std::shared_ptr<kit::ImageView> browseImageView_;
    std::shared_ptr<kit::View> lineView_;
};

// A table screen that is also the delegate of its own bar button item. It must be owned by a
// shared_ptr, because viewDidLoad() calls shared_from_this().
class LumoGrassRootsPersonalViewController : public RefreshTableViewController, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoGrassRootsPersonalViewController, "LumoGrassRootsPersonalViewController", RefreshTableViewController)
public:
    static constexpr const char* kReuseIdentifier = "grassRootsPersonalIdentifier";
    // Used for the reserved header room and for the strip itself, which must agree.
    static constexpr double kTotalsHeight = 34;
    static constexpr graphics::Color kTotalsBackground = graphics::Color::rgb(248, 248, 248);
    static constexpr graphics::Color kNumberColor = graphics::Color::rgb(22, 139, 225);
    // The type asked for when the item is made and compared in clickBarButtonItem(); any other
    // type is ignored there.
    static constexpr unsigned long kSearchItemType = 20;

    LumoGrassRootsPersonalViewController();
    static std::shared_ptr<LumoGrassRootsPersonalViewController> initWithTopInfo(std::shared_ptr<LumoGrassRootsTopInfo> info);

    const std::shared_ptr<LumoGrassRootsTopInfo>& topInfo() const { return topInfo_; }
    // The elements are held as plain Objects, so users cast each to LumoGrassRootsLibraryInfo and
    // must expect null.
    const std::vector<std::shared_ptr<foundation::Object>>& rows() const { return dataSources; }
    // The totals strip's text.
    static graphics::AttributedString totalsText(const LumoGrassRootsTopInfo& info);

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    // The section argument is ignored here and in viewForHeader(): each section would get the same
    // strip.
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

private:
    // Set by initWithTopInfo(), or in viewDidLoad() at the latest; the other methods that read it
    // test it for null.
    std::shared_ptr<LumoGrassRootsTopInfo> topInfo_;
};
