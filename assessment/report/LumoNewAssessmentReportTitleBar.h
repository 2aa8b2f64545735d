#pragma once

// The title bar of the report's rows: a 7.5 x 14 bar in the theme colour at (0, 20) and, 5 points
// to its right, a bold 15-point title centred on the bar's height.
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string_view>

class LumoNewAssessmentReportTitleBar {
public:
    static constexpr kit::Rect kBarFrame{0, 20, 7.5, 14};
    static constexpr double kTitleGap = 5;

    // Adds the bar and the title (measured for `width`) to the view; answers the title.
    static std::shared_ptr<kit::Label> addTo(kit::View& view, std::string_view title, double width)
    {
        auto bar = LumoLineView::initWithSize(kBarFrame.size, LumoKitStyle::themeColor());
        bar->setFrame(kBarFrame);
        view.addSubview(bar);
        auto label = UILabelResize::initResizeLabelWithText(
            title, width, graphics::Font::named("Helvetica-Bold", 15), false);
        label->setTextColor(LumoKitStyle::kTitleTextColor);
        const kit::Size size = label->frame().size;
        label->setFrame({kBarFrame.maxX() + kTitleGap, kBarFrame.midY() - size.height / 2, size.width, size.height});
        view.addSubview(label);
        return label;
    }
};
