#pragma once

// A read-only list of titled rule texts ("考试练习说明" or "调研说明"), one white card per rule.
// The host hands it the rules; it does not change them.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>

class LumoExaminationRuleViewController : public kit::ViewController,
                                          public foundation::Object,
                                          public kit::TableViewDataSource,
                                          public kit::TableViewDelegate {
    LUMO_OBJECT(LumoExaminationRuleViewController)
public:
    // Key of a rule's title and of its text.
    static constexpr const char* kTitleKey = "Title";
    static constexpr const char* kRuleKey = "Rule";
    static constexpr double kCardInset = 12;

    LumoExaminationRuleViewController() = default;
    static std::shared_ptr<LumoExaminationRuleViewController> initWithStyle(kit::TableViewStyle style);

    // A list of dictionaries with the keys "Title" and "Rule"; anything else reads as no rules.
    void setRules(foundation::Json rules);
    const foundation::Json& rules() const { return rules_; }
    // Chooses the title: "调研说明" for surveys, else "考试练习说明".
    void setIsSurvey(bool isSurvey);
    bool isSurvey() const { return isSurvey_; }

    void viewDidLoad() override;

    // A new card of the rule at the row: its height is the card's, its left edge centres it.
    std::shared_ptr<kit::View> creatTheRuleViewWithIndex(long row) const;

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

    long numberOfRows(kit::TableView& tableView, long section) override;
    std::optional<double> heightForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

private:
    void updateTitle();

    kit::TableViewStyle style_ = kit::TableViewStyle::Plain;
    foundation::Json rules_ = foundation::Json::array();
    bool isSurvey_ = false;
    std::shared_ptr<kit::TableView> tableView_;
};
