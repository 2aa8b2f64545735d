#pragma once

// The native about page ("关于我们"): the application's icon, display name and a short
// introduction above one "版本" row with the short version, and a notice line below. No screen
// opens it in code; it is reached by its class name.
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

class AboutUsViewController : public kit::ViewController,
                              public foundation::Object,
                              public kit::TableViewDataSource,
                              public kit::TableViewDelegate {
    LUMO_OBJECT(AboutUsViewController)
public:
    static constexpr double kRowHeight = 40;
    static constexpr double kIconSize = 72;
    static constexpr const char* kIconName = "Icon-72@2x";
    // Filled with the display name; ends with the customer-service number.
    static constexpr const char* kIntroductionFormat
        = "%@是一款面向企业与学校的移动学习应用，随时随地学习课程、参加考试、完成任务。客服电话：400-000-0000";
    static constexpr const char* kNotice = "版权所有 保留一切权利";

    struct Item {
        std::string Name;
        std::string Type;
    };

    AboutUsViewController() = default;

    void viewDidLoad() override;
    std::shared_ptr<kit::View> createHeaderView();
    std::shared_ptr<kit::View> createFooterView();

    const std::vector<Item>& itemsConfig() const { return itemsConfig_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::vector<Item> itemsConfig_;
    std::shared_ptr<kit::TableView> tableView_;
};
