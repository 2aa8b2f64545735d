#pragma once

// The organisation's hottest topics, ten a page, with an offline first page under
// "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_HOT_TOPIC". Only the first ten pinned topics since the last
// first page keep their pinned mark, counted over all pages loaded since; later ones and
// negative marks become 0.
#include "foundations/circles/LumoCirclesBaseSubjectViewController.h"

class LumoCirclesHotSubjectsListViewController : public LumoCirclesBaseSubjectViewController {
    LUMO_OBJECT_WITH_BASE(LumoCirclesHotSubjectsListViewController, "LumoCirclesHotSubjectsListViewController",
        LumoCirclesBaseSubjectViewController)
public:
    static constexpr const char* kFunctionCode = "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_HOT_TOPIC";
    // How many pinned topics keep their mark.
    static constexpr long long kPinnedLimit = 10;

    LumoCirclesHotSubjectsListViewController();

    long long isTopFalgCount() const { return isTopFalgCount_; }
    void setIsTopFalgCount(long long count) { isTopFalgCount_ = count; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

private:
    long long isTopFalgCount_ = 0;
};
