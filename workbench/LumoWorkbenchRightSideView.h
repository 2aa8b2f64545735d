#pragma once

// The filter side panel of the workbench lists. It slides in from the right over a dimmed
// window and covers the right 82 % of the screen: a title bar "筛选" with a close button, the
// filter rows (start and end date, then the page's choice rows) and "确定". A date row opens
// the date sheet and writes "yyyy-MM-dd" into the record; a choice row hands its tap to the
// page (which opens the option chooser and gives the chosen texts back with setUpdates). "确定",
// enabled while any of the record's four fields holds text, hands the page a copy of the
// record with the tab index and slides the panel out. The panel keeps its choices between
// showings; later edits never reach a record already handed over. Main thread only.
#include "workbench/LumoTaskItemParamVo.h"

#include "ui/alerts/LumoBaseCustomAlertView.h"

#include "platform/foundation/time/Date.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One filter row: the trailing-arrow flag, the row type (0 start date, 1 end date, 2, 4 and 5
// choice rows), the title and the content.
struct LumoWorkbenchSideRow {
    bool arrow = false;
    unsigned long type = 0;
    std::string title;
    std::string content;
    friend bool operator==(const LumoWorkbenchSideRow&, const LumoWorkbenchSideRow&) = default;
};

class LumoWorkbenchTitleView : public kit::View {
public:
    static constexpr double kHeight = 64;

    static std::shared_ptr<LumoWorkbenchTitleView> showSideTitleViewByTitle(
        const std::string& title, std::function<void()> selectCancelBlock);

    const std::string& title() const { return title_; }
    const std::shared_ptr<kit::Label>& TitleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Button>& cancelButton() const { return cancelButton_; }
    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    void setup();

    std::string title_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Button> cancelButton_;
};

class LumoWorkbenchSideCell : public kit::TableViewCell {
public:
    static constexpr const char* kPlaceholder = "请选择时间";

    explicit LumoWorkbenchSideCell(std::string reuseIdentifier);

    const LumoWorkbenchSideRow& dic() const { return dic_; }
    void setDic(const LumoWorkbenchSideRow& row);
    unsigned long type() const { return dic_.type; }
    void showAllow(bool arrow);
    void layoutSubviews() override;

    std::shared_ptr<kit::Label> titLabel;
    std::shared_ptr<kit::Label> contentLabel;
    std::shared_ptr<kit::ImageView> logoImageView;

private:
    LumoWorkbenchSideRow dic_;
    bool arrow_ = false;
};

class LumoWorkbenchRightSideView : public LumoBaseCustomAlertView,
                                   public kit::TableViewDataSource,
                                   public kit::TableViewDelegate {
public:
    static constexpr double kSheetShare = 0.82;
    static constexpr double kRowHeight = 50;
    static constexpr const char* kDatePlaceholder = "请选择时间";
    using Determine = std::function<void(const std::shared_ptr<LumoTaskItemParamVo>& record, long state)>;
    using DidSelectRow = std::function<void(const kit::IndexPath& indexPath, unsigned long type)>;

    // Makes the panel from the page's extra rows, gives it the search text, shows it and answers it.
    static std::shared_ptr<LumoWorkbenchRightSideView> showRightSideViewByDataTypes(
        const std::vector<LumoWorkbenchSideRow>& types, long state, const std::string& query, Determine determineBlock,
        DidSelectRow didSelectRowCompletion);
    static std::shared_ptr<LumoWorkbenchRightSideView> initWithDataTypes(
        const std::vector<LumoWorkbenchSideRow>& types, long state);

    const std::vector<LumoWorkbenchSideRow>& datas() const { return datas_; }
    const std::shared_ptr<LumoTaskItemParamVo>& taskItemVo() const { return taskItemVo_; }
    long state() const { return state_; }
    const std::shared_ptr<kit::View>& listView() const { return listView_; }
    const std::shared_ptr<LumoWorkbenchTitleView>& titleView() const { return titleView_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<kit::Button>& determineButton() const { return determineButton_; }
    const std::map<unsigned long, std::optional<foundation::Date>>& dateDictionary() const { return dateDictionary_; }

    void setIndex(long index) { state_ = index; }
    void setQuery(const std::optional<std::string>& query);
    // The first chosen text becomes the content of every choice row and goes into the record.
    void setUpdates(const std::vector<std::string>& texts);
    void updateTaskItemCommentForContent(const std::optional<std::string>& text);

    void showSideAnimation();
    void hideSideAnimation();
    void moveHideSideAnimation() { hideSideAnimation(); }

    long numberOfSections(kit::TableView&) override { return 1; }
    long numberOfRows(kit::TableView&, long) override { return long(datas_.size()); }
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override { return kRowHeight; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    void setup() override;

private:
    void submitDate(foundation::Date date, const kit::IndexPath& indexPath, unsigned long sideType);
    void determine();
    void updateDetermineEnabled();

    std::vector<LumoWorkbenchSideRow> datas_;
    std::shared_ptr<LumoTaskItemParamVo> taskItemVo_;
    long state_ = 0;
    std::map<unsigned long, std::optional<foundation::Date>> dateDictionary_;
    Determine determine_;
    DidSelectRow didSelectRow_;
    std::shared_ptr<kit::View> listView_;
    std::shared_ptr<LumoWorkbenchTitleView> titleView_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<kit::Button> determineButton_;
    // The application's status-bar style before the light panel came up under the bar.
    std::optional<kit::StatusBarStyle> styleBefore_;
};
