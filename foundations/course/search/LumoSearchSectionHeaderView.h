#pragma once

// The header of one competency category in the collapsible layout of the search page: the name
// beside a theme-coloured bar, with a fold or unfold mark; a tap anywhere reports to
// `clickSectionViewCallback`.
#include "foundations/course/records/LumoSearchCompetencyCategoryInfo.h"

#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>

class LumoSearchSectionHeaderView : public kit::View {
public:
    static constexpr double kHeight = 34;
    // A second height nothing uses.
    static constexpr double kSecondHeight = 20;

    explicit LumoSearchSectionHeaderView(std::shared_ptr<LumoSearchCompetencyCategoryInfo> info);
    static std::shared_ptr<LumoSearchSectionHeaderView> initSearchSectionHeaderViewWithCompetencyCategoryInfo(
        const std::shared_ptr<LumoSearchCompetencyCategoryInfo>& info);

    std::function<void(LumoSearchSectionHeaderView&)> clickSectionViewCallback;

    const std::shared_ptr<LumoSearchCompetencyCategoryInfo>& categoryInfo() const { return categoryInfo_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::ImageView>& foldView() const { return foldView_; }
    const std::shared_ptr<kit::Button>& coverButton() const { return coverButton_; }

    void clickButton(kit::Control& sender);

private:
    std::shared_ptr<LumoSearchCompetencyCategoryInfo> categoryInfo_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::ImageView> foldView_;
    std::shared_ptr<kit::Button> coverButton_;
};
