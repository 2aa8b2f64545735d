#pragma once

// A row of the rules: the action in the theme colour at the left, the rule's text wrapped beside
// it from x 105; as high as the text plus 16, at least 40. Built in full from one rule.
#include "points/ScoreRuleInfo.h"

#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class ScoreRuleCell : public kit::TableViewCell {
public:
    static constexpr double kMinimumHeight = 40;
    static constexpr double kTextLeft = 105;
    static constexpr double kNameLeft = 15;

    explicit ScoreRuleCell(const ScoreRuleInfo& rule);
    static std::shared_ptr<ScoreRuleCell> initWithScoreRule(const ScoreRuleInfo& rule)
    {
        return std::make_shared<ScoreRuleCell>(rule);
    }

    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& textLabelOfRule() const { return textLabel_; }

private:
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> textLabel_;
};
