#pragma once

// A summary bar over a competency's course list: "共N个课程" with the number in bold blue, on a
// light grey band with a hairline along the bottom.
#include "foundations/course/records/LumoCompetencyInfo.h"

#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>

class LumoCompetencyHeaderView : public kit::View {
public:
    static constexpr double kHeight = 36;

    explicit LumoCompetencyHeaderView(const LumoCompetencyInfo& info);
    static std::shared_ptr<LumoCompetencyHeaderView> initWithCompetencyInfo(const LumoCompetencyInfo& info)
    {
        return std::make_shared<LumoCompetencyHeaderView>(info);
    }

    const std::shared_ptr<kit::Label>& countLabel() const { return countLabel_; }

private:
    std::shared_ptr<kit::Label> countLabel_;
};
