#pragma once

// The user's favourite circle topics (personalCenter/myFavoritedSubject), as the circles' topic
// list on a white table. It reloads its first page when a topic is posted, edited or deleted.
#include "foundations/circles/LumoCirclesBaseSubjectViewController.h"

class MyFavoritedCirlesViewController : public LumoCirclesBaseSubjectViewController {
    LUMO_OBJECT_WITH_BASE(MyFavoritedCirlesViewController, "MyFavoritedCirlesViewController",
        LumoCirclesBaseSubjectViewController)
public:
    MyFavoritedCirlesViewController();

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
};
