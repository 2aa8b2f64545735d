#pragma once

// A circle's introduction, titled "圈子简介": two cards on a grey page, one point apart, filled
// from the circle record the detail hands over (no request of its own): the circle's icon, name,
// counts and notice, then its description. Rows do nothing when tapped.
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>

class LumoDiscussGroupInfo;

class LumoCirclesIntroductionViewController : public kit::ViewController,
                                              public foundation::Object,
                                              public kit::TableViewDelegate,
                                              public kit::TableViewDataSource {
    LUMO_OBJECT(LumoCirclesIntroductionViewController)
public:
    static constexpr const char* kHeaderIdentifier = "IntroductionHeaderCell";
    static constexpr const char* kTextIdentifier = "DetailIntroductionCell";
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(239, 239, 239);

    LumoCirclesIntroductionViewController() = default;

    // Set by the opener before the push.
    std::shared_ptr<LumoDiscussGroupInfo> info;

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;

    long numberOfSections(kit::TableView&) override { return 2; }
    long numberOfRows(kit::TableView&, long) override { return 1; }
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView&, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView&, long section) override;

private:
    std::shared_ptr<kit::TableView> tableView_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesIntroductionViewController, (), (info))
