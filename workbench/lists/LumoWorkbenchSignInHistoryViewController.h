#pragma once

// The clock-in history: five clock-ins a page as a timeline, each with a "正常" or "异常" badge,
// the name, the time, the definition's name and the address. A confirmed filter panel sends its
// dates, name and state (converted to a clock-in filter); a name search sends the name with
// the filter's dates. Rows do not open anything. It is the second tab of the clock-in page.
#include "workbench/lists/LumoBaseWorkbenchSearchViewController.h"
#include "workbench/LumoTaskSignHistory.h"

#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>
#include <vector>

class LumoWorkbenchSignInHistoryCell : public kit::TableViewCell {
public:
    static constexpr graphics::Color kNormalColor = graphics::Color::fromRgbValue(0x81cc60);
    static constexpr graphics::Color kAbnormalColor = graphics::Color::fromRgbValue(0xfeb12c);
    static constexpr const char* kIdentifier = "LumoWorkbenchSignInHistoryCell";

    LumoWorkbenchSignInHistoryCell();

    // Fills and lays out the row and sets the cell's own height.
    void setCellData(const std::shared_ptr<LumoTaskSignHistory>& record);
    void setState(bool normal);

    std::shared_ptr<kit::Label> explainLabel;
    std::shared_ptr<kit::Label> nameLabel;
    std::shared_ptr<kit::Label> timeLabel;
    std::shared_ptr<kit::Label> statusLabel;
    std::shared_ptr<kit::Label> locationLabel;
    std::shared_ptr<kit::View> lineView;
};

class LumoWorkbenchSignInHistoryViewController : public LumoBaseWorkbenchSearchViewController {
    LUMO_OBJECT_WITH_BASE(LumoWorkbenchSignInHistoryViewController, "LumoWorkbenchSignInHistoryViewController",
        LumoBaseWorkbenchSearchViewController)
public:
    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // A filter record is sent as its clock-in filter.
    void requestDataForTaskItemParamVo(
        const std::shared_ptr<LumoTaskItemParamVo>& record, long long page, bool isLoadMore) override;
    void requestDataForSignHistory(const std::shared_ptr<LumoTaskSignHistory>& record, long long page, bool isLoadMore);
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    bool isItem() const { return isItem_; }
    void setIsItem(bool on) { isItem_ = on; }
    const std::shared_ptr<LumoTaskSignHistory>& vo() const { return vo_; }
    const std::vector<std::shared_ptr<LumoTaskSignHistory>>& rows() const { return rows_; }

    long numberOfRows(kit::TableView&, long) override { return long(rows_.size()); }
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView&, const kit::IndexPath&) override {}

protected:
    void searchCleared(const std::string& text) override;
    bool hasRows() const override { return !rows_.empty(); }

private:
    std::shared_ptr<kit::TableViewCell> createCellByTable(kit::TableView& table, const kit::IndexPath& indexPath);
    void searchName(const std::string& text);

    std::shared_ptr<LumoTaskSignHistory> vo_;
    bool isItem_ = false;
    std::vector<std::shared_ptr<LumoTaskSignHistory>> rows_;
    std::vector<std::shared_ptr<LumoTaskSignHistory>> rowCache_;
};
