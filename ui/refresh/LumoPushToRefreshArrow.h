#pragma once

// The arrow class the load-more footer declares: the same drawing as LumoPullToRefreshArrow.
#include "ui/refresh/LumoPullToRefreshArrow.h"

class LumoPushToRefreshArrow : public LumoPullToRefreshArrow {
public:
    using LumoPullToRefreshArrow::LumoPullToRefreshArrow;
};
