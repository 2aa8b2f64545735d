#pragma once

// A paged course list split by a horizontal menu. In the plain form the menu lists the
// organisation's course columns (newBasicCourse/getColumnLs) and the list shows the chosen
// column's courses; in the open-class form it lists the competency classes
// (search/getCompetencyClassLs) and the chosen class's courses, with "筛选" opening the class's
// screening screen.
//
// The menu is made once, from the first menu answer, which asks for the first item's page 1;
// the list base's own first load asks for nothing. Menu taps are off from the start of each first page of a newly chosen item
// until its answer. In the plain form the rows of a column, with the page reached, are kept when
// the user leaves it (replaced on each leave) and shown again without a request when the user
// comes back; loading more then continues that column's pages. The open-class form asks the
// server on every switch. A page answer that arrives for an item the user has since left is
// dropped.
#include "foundations/course/lists/LumoBaseCourseViewController.h"

#include "ui/lists/LumoScrollMenuView.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"

#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"
#include "platform/graphics/Color.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoCourseStyleViewController : public LumoBaseCourseViewController, public LumoMenuScrollViewDelegate {
public:
    LUMO_OBJECT_WITH_BASE(LumoCourseStyleViewController, "LumoCourseStyleViewController", LumoBaseCourseViewController)

    using MenuInfos = LumoScrollMenuView::MenuInfos;

    static constexpr long kScreeningBarButtonType = 36;
    static constexpr long kPageSize = 10;
    static constexpr double kHeaderSpacing = 10;
    static constexpr graphics::Color kPlainMenuTitleColor = graphics::Color::rgb(244, 127, 50);
    static constexpr graphics::Color kTableBackgroundColor = graphics::Color::rgb(238, 238, 238);
    static constexpr const char* kScreeningClassName = "LumoOpenClassScreeningViewController";

    LumoCourseStyleViewController() = default;

    // The plain form titled `title`, its chosen menu titles in 244, 127, 50.
    static std::shared_ptr<LumoCourseStyleViewController> initWithTitle(const std::string& title);
    // Chooses the form and the chosen menu titles' colour (none: the menu's theme colour).
    void setupForIsOpenClass(bool isOpenClass, std::optional<graphics::Color> menuViewTitleColor);

    bool isOpenClass = false;
    std::optional<graphics::Color> menuViewTitleColor;
    // Sent as `reqParam` of the menu request when not empty.
    foundation::Text requestParam;
    // The menu items, once the menu answer came: in the plain form each item's object is its
    // LumoCourseColumnInfo and its id the column id; in the open-class form its id is the class id.
    std::optional<MenuInfos> columnInfos;
    // The chosen column's or class's id.
    foundation::Number columnId;
    // The chosen item.
    std::shared_ptr<LumoScrollMenuInfo> menuInfo;
    std::shared_ptr<LumoScrollMenuView> columnMenuView;

    // The rows of a column the user left and the page they had reached (plain form).
    struct CachedColumn {
        CourseList rows;
        std::int64_t pageNumber = 1;
    };
    std::map<std::string, CachedColumn> courseInfoCache;

    void viewDidLoad() override;
    void getCompetencyClassLs();
    void queryColumnInfos();
    void createMenuViewForMenuInfos(const MenuInfos& menuInfos);
    void clickMenuButton(
        kit::Button& button, unsigned long type, const std::shared_ptr<LumoScrollMenuInfo>& menuInfo) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // "筛选" (type 36) opens the chosen class's screening screen.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

private:
    std::shared_ptr<LumoCourseStyleViewController> self();
    void keepTransfer(LumoNetworkRequest::Transfer transfer);
    void setMenuCanTouch(bool canTouch);
    static std::string cacheKey(const foundation::Number& id);

    LumoTransferKeeper transfers_;
    LumoNetworkRequest::Transfer pageTransfer_;
};
// requestParam can be set by name, as the course page does for its shortcuts.
BOOST_DESCRIBE_STRUCT(LumoCourseStyleViewController, (), (requestParam))
