#pragma once

// The results of one class search (classes/searchAllTrainingClasses, pages of 10), titled with
// the text searched for, also when it is empty.
#include "training/LumoBaseManageClassViewController.h"

#include <string>

class LumoManageClassSearchDetailsViewController : public LumoBaseManageClassViewController {
    LUMO_OBJECT_WITH_BASE(LumoManageClassSearchDetailsViewController, "LumoManageClassSearchDetailsViewController",
        LumoBaseManageClassViewController)
public:
    LumoManageClassSearchDetailsViewController() : LumoBaseManageClassViewController(kTypeSearch) {}
    explicit LumoManageClassSearchDetailsViewController(std::string text)
        : LumoBaseManageClassViewController(kTypeSearch), searchText(std::move(text))
    {
    }
    static std::shared_ptr<LumoManageClassSearchDetailsViewController> initWithSearchText(std::string text)
    {
        return std::make_shared<LumoManageClassSearchDetailsViewController>(std::move(text));
    }

    std::string searchText;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
};
