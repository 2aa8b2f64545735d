#pragma once

// The teachers matching a search text, ten a page, titled with the text, under a grey line that
// tells how many matched ("共搜索到", the count in light grey, "个名师"). Without a text
// (absent, not empty) it asks nothing and shows the empty list.
#include "foundations/themes/LumoFamousTeacherListPage.h"

#include "platform/foundation/values/Text.h"

class LumoFamousTeacherSearchResultViewController : public LumoFamousTeacherListPage {
    LUMO_OBJECT_WITH_BASE(
        LumoFamousTeacherSearchResultViewController, "LumoFamousTeacherSearchResultViewController", LumoFamousTeacherListPage)
public:
    static constexpr double kHeaderHeight = 30;
    static constexpr graphics::Color kHeaderBackground = graphics::Color::rgb(239, 239, 239);
    static constexpr graphics::Color kHeaderTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kCountColor = graphics::Color::rgb(187, 187, 187);

    LumoFamousTeacherSearchResultViewController() = default;
    explicit LumoFamousTeacherSearchResultViewController(foundation::Text searchText)
        : searchText_(std::move(searchText))
    {
    }
    static std::shared_ptr<LumoFamousTeacherSearchResultViewController> initWithSearchText(foundation::Text searchText)
    {
        return std::make_shared<LumoFamousTeacherSearchResultViewController>(std::move(searchText));
    }

    const foundation::Text& searchText() const { return searchText_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    // As the list's, and page 1 puts the count line over the table.
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // The count line: screen width x 30 on grey, the text in 12 points 15 points from the left.
    static std::shared_ptr<kit::View> createheaderViewWithCount(const foundation::Number& count);

private:
    foundation::Text searchText_;
};
