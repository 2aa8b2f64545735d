#pragma once

// The grey gap between sections: as wide as the screen, 10 high, 238/238/238, with a hairline
// along its top.
#include "platform/kit/View.h"

#include <memory>

class LumoSectionFooterView : public kit::View {
public:
    static constexpr double defaultSectionFooterViewHeight() { return 10; }

    LumoSectionFooterView();

    static std::shared_ptr<LumoSectionFooterView> initDefaultSectionFooterView()
    {
        return std::make_shared<LumoSectionFooterView>();
    }
};
