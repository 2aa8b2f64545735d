/*
 * Carries a search text from the page that opens it to two overrides, one that titles the page and
 * one that sends the text with each page request.
 */
#pragma once

// The topicals or columns whose names match a search text, ten a page, titled with the text.
#include "themes/LumoBaseThemeViewController.h"

class LumoThemeSearchResultViewController : public LumoBaseThemeViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoThemeSearchResultViewController, "LumoThemeSearchResultViewController", LumoBaseThemeViewController)

public:
    LumoThemeSearchResultViewController() = default;
    LumoThemeSearchResultViewController(unsigned long long type, foundation::Text text)
        : LumoBaseThemeViewController(type)
        , searchText(std::move(text))
    {
    }
    static std::shared_ptr<LumoThemeSearchResultViewController> initWithInterfaceType(
        unsigned long long type, foundation::Text text)
    {
        return std::make_shared<LumoThemeSearchResultViewController>(type, std::move(text));
    }

    // Must be set before the view loads, since the title is taken from it once, in viewDidLoad.
    foundation::Text searchText;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};
