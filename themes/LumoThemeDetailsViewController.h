#pragma once

// A theme's details: under the header (picture, name, description, a column's teacher) one
// foldable section per stage whose rows are the stage's courses. After every answer the first
// stage is unfolded and the others folded; a tap on a stage's header folds or unfolds that stage
// only, and a course marked read elsewhere greys its row without changing the folds. A row opens
// the course's details; the teacher's head opens the column teacher's page by name. The page
// hides the navigation bar while shown and draws its own round back button over a 20-point
// strip of the theme's bar image. Once the rows scroll up past the picture, a bar of that image
// with the title comes in under the button and the strip, so the button never lies on a row and
// no row shows cut under the status bar; the button's dark disc fades as the bar comes, leaving
// the plain back arrow of a navigation bar.
#include "themes/LumoThemeDetailsCell.h"
#include "themes/LumoThemeDetailsCellDelegate.h"
#include "themes/LumoThemeDetailsInfo.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Number.h"

#include <map>
#include <memory>
#include <vector>

namespace kit {
class Button;
class ImageView;
} // namespace kit

class LumoThemeDetailsViewController : public RefreshTableViewController, public LumoThemeDetailsCellDelegate {
    LUMO_OBJECT_WITH_BASE(LumoThemeDetailsViewController, "LumoThemeDetailsViewController", RefreshTableViewController)

public:
    static constexpr const char* kTitle = "主题详情";
    static constexpr const char* kTeacherDetailsClassName = "LumoColumnTeacherDetailsViewController";
    static constexpr double kStatusStripHeight = 20;
    static constexpr double kBackdropHeight = 64;
    static constexpr double kBackButtonSize = 30;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(238, 238, 238);
    // The back button's round backing over the picture.
    static constexpr graphics::Color kBackDiscColor = graphics::Color::rgb(0, 0, 0, 0.5);

    LumoThemeDetailsViewController() = default;
    LumoThemeDetailsViewController(unsigned long long interfaceType, foundation::Number themeId);
    ~LumoThemeDetailsViewController() override;
    static std::shared_ptr<LumoThemeDetailsViewController> initWithInterfaceType(
        unsigned long long interfaceType, foundation::Number themeId)
    {
        return std::make_shared<LumoThemeDetailsViewController>(interfaceType, std::move(themeId));
    }

    // 0 from the course page, else the type of the list that opened the page; shown nowhere.
    unsigned long long interfaceType = 0;
    foundation::Number themeId;

    // The record of the last answer (null before it).
    const std::shared_ptr<LumoThemeDetailsInfo>& themeDetailsInfo() const { return themeDetailsInfo_; }
    const std::shared_ptr<LumoThemeDetailsCell>& headerCell() const { return headerCell_; }
    const std::shared_ptr<kit::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<kit::ImageView>& backdropView() const { return backdropView_; }
    // The bar under the back button once the picture has scrolled away (transparent before).
    const std::shared_ptr<kit::ImageView>& scrolledBarView() const { return scrolledBar_; }

    // Folded flags by stage index; a stage without an entry is unfolded.
    bool isHiddenInSection(long section) const;
    void changeHiddenInSection(long section);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForFooter(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    void didClickTeacherHeadButton(kit::Button& button, const std::shared_ptr<LumoThemeDetailsInfo>& info) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;
    void clickBackButton(kit::Control& button);
    // Reloads the rows so a course read elsewhere turns grey; the folds stay.
    void sendReadedSignal();
    // Counts a visit of the theme (studyCommon/recordClick with the interface type and the
    // theme id) when the page was opened from a list (interface type not 0); the answer is
    // not read.
    void recordClick();

private:
    const LumoThemeDetailsSectionInfo* stage(long section) const;
    std::shared_ptr<LumoThemeDetailsViewController> self();
    void keep(LumoNetworkRequest::Transfer transfer);

    std::shared_ptr<LumoThemeDetailsInfo> themeDetailsInfo_;
    std::shared_ptr<LumoThemeDetailsCell> headerCell_;
    std::map<long, bool> sectionHiddenInfo_;
    std::shared_ptr<kit::Button> backButton_;
    std::shared_ptr<kit::ImageView> backdropView_;
    std::shared_ptr<kit::ImageView> scrolledBar_;
    void updateScrolledBar();
    foundation::NotificationCenter::Token readObserver_ = 0;
    LumoTransferKeeper transfers_;
};
