#pragma once

// The organisation's newest topics, ten a page, with an offline first page under
// "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_NEW_TOPIC"; no topic shows a pinned mark.
#include "foundations/circles/LumoCirclesBaseSubjectViewController.h"

class LumoCirclesNewSubjectsListViewController : public LumoCirclesBaseSubjectViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesNewSubjectsListViewController, "LumoCirclesNewSubjectsListViewController",
        LumoCirclesBaseSubjectViewController)
public:
    static constexpr const char* kFunctionCode = "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_NEW_TOPIC";

    LumoCirclesNewSubjectsListViewController();

    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
};
