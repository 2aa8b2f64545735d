#pragma once

// The level game's rules page ("规则说明"): two white boxes on a light grey page, one per
// dictionary of `ruleConfig`. A dictionary with `Rules` is a rules box (its `Title` and each
// rule behind a bullet); any other is an introduction box (its `Title` and `Content`). Each
// kind of box is built once and then shown again as built. The page sends no request and has
// no texts of its own.
//
// `ruleConfig` is the page's only declared property, so it is the only key that a page
// container's `Params` can set on it. Main thread only.
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>

class LumoAdvantureRuleViewController : public kit::ViewController,
                                        public foundation::Object,
                                        public kit::TableViewDataSource,
                                        public kit::TableViewDelegate {
    LUMO_OBJECT(LumoAdvantureRuleViewController)
public:
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(239, 239, 239);
    static constexpr graphics::Color kTitleColor = graphics::Color::rgb(18, 18, 18);
    static constexpr double kBarsHeight = 64;
    static constexpr double kBoxInset = 12;
    static constexpr double kBoxStartHeight = 420;
    static constexpr double kContentTop = 58;
    static constexpr double kRowSpacing = 18;
    static constexpr double kSectionStep = 10;
    static constexpr kit::Size kMarkerSize{6.5, 37.5};
    static constexpr double kTitleLineY = 37;
    static constexpr double kTitleLineHeight = 1.5;
    static constexpr kit::Size kTitleSize{200, 20};
    static constexpr double kTitleLeft = 15;
    static constexpr double kTitleCentreY = 19;
    static constexpr double kTitleFontSize = 18;
    static constexpr double kTextFontSize = 14;
    static constexpr double kRuleLeft = 38;
    static constexpr double kRuleRightInset = 10;
    static constexpr double kRuleGap = 20;
    static constexpr double kPointSize = 14;
    static constexpr double kPointCentreX = 19;
    static constexpr double kPointTop = 1.5;
    static constexpr const char* kMarkerImageFormat = "rush_bg_title%02li";
    static constexpr const char* kTitleLineImageName = "rush_line_title01";
    static constexpr const char* kPointImageName = "rush_rule_point";

    LumoAdvantureRuleViewController() = default;

    // One {"Title", "Rules"} or {"Title", "Content"} dictionary per box.
    foundation::JsonList ruleConfig;

    // The boxes, once built.
    const std::shared_ptr<kit::View>& ruleView() const { return ruleView_; }
    const std::shared_ptr<kit::View>& introduceView() const { return introduceView_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    // The box of the index-th dictionary (the kept box of its kind when there is one).
    std::shared_ptr<kit::View> createRuleViewWithIndex(long index);

    long numberOfSections(kit::TableView&) override { return 2; }
    long numberOfRows(kit::TableView&, long) override { return 1; }
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<kit::View> ruleView_;
    std::shared_ptr<kit::View> introduceView_;
    std::shared_ptr<kit::TableView> tableView_;
};
BOOST_DESCRIBE_STRUCT(LumoAdvantureRuleViewController, (foundation::Object), (ruleConfig))
