#pragma once

// One article of the native help list: its title wrapped to the screen width less 45, 15 points
// from the top; the cell is as high as the title's bottom plus 15.
#include "personal/help/HelpCenterInfo.h"

#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class HelpCenterCell : public kit::TableViewCell {
public:
    static constexpr double kMargin = 15;

    static double height() { return 44; }

    // initWithHelpCenterInfo:
    explicit HelpCenterCell(const HelpCenterInfo& info);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

private:
    std::shared_ptr<kit::Label> titleLabel_;
};
