#pragma once

// The font size choice for the long texts of detail pages: four rows, "超大", "大", "中" and
// "小", the current size checked. A tap stores the row's size at once and moves the check; the
// page stays open.
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

class ChangeFontSizeViewController : public kit::ViewController,
                                     public foundation::Object,
                                     public kit::TableViewDataSource,
                                     public kit::TableViewDelegate {
    LUMO_OBJECT(ChangeFontSizeViewController)
public:
    static constexpr double kRowHeight = 44;
    static constexpr double kTitleX = 16;

    // One row: the font size type and its name.
    struct Row {
        unsigned long Type = 0;
        std::string Title;
    };

    ChangeFontSizeViewController() = default;

    void viewDidLoad() override;

    const std::vector<Row>& fontSizeConfigs() const { return fontSizeConfigs_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::vector<Row> fontSizeConfigs_;
    std::shared_ptr<kit::TableView> tableView_;
};
