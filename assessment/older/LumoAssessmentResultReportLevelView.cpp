/*
 * Divides the view's width evenly among the levels and builds a segment, a name label and a colour
 * bar for each one. The constructor does all the work: it places the segments by frame and ties
 * each label and bar to its segment by constraints. The three vectors are filled in step, so one
 * index means the same level in all of them.
 */
#include "assessment/older/LumoAssessmentResultReportLevelView.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayoutConstraint.h"

#include <algorithm>
#include <string>

LumoAssessmentResultReportLevelView::LumoAssessmentResultReportLevelView(
    kit::Size size, const std::vector<std::uint32_t>& colorArray, const Levels& dataArray)
    : kit::View(kit::Rect{{0, 0}, size})
{
    const std::size_t count = dataArray.size();
    if (count == 0)
        return;
    // The early return above keeps this from dividing by zero. A width of 300 with 4 levels gives
    // 75, so the segments start at 0, 75, 150 and 225.
    const double segmentWidth = size.width / static_cast<double>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const graphics::Color color = colorAt(colorArray, i);
        auto segment = std::make_shared<kit::View>(
            kit::Rect{static_cast<double>(i) * segmentWidth, 0, segmentWidth, size.height});
        addSubview(segment);

        auto name = std::make_shared<kit::Label>();
        name->setFont(graphics::Font::system(kFontSize));
        name->setTextColor(color);
        name->setTextAlignment(graphics::TextAlignment::Center);
        // A null level still gets its segment and bar, with an empty name, so the later levels
        // keep their positions and colours.
        name->setText(dataArray[i] ? dataArray[i]->descriptionStr.str() : std::string());
        addSubview(name);
        name->makeConstraints([&](kit::ConstraintMaker& make) {
            make.top().equalTo(*segment);
            make.centerX().equalTo(*segment);
        });

        auto bar = std::make_shared<kit::ImageView>();
        bar->setBackgroundColor(color);
        addSubview(bar);
        bar->makeConstraints([&](kit::ConstraintMaker& make) {
            make.left().right().bottom().width().equalTo(*segment);
            make.height().equalTo(kBarHeight);
        });

        segments_.push_back(segment);
        nameLabels_.push_back(name);
        colorBars_.push_back(bar);
    }
}

std::shared_ptr<LumoAssessmentResultReportLevelView> LumoAssessmentResultReportLevelView::initWithSize(
    kit::Size size, const std::vector<std::uint32_t>& colorArray, const Levels& dataArray)
{
    return std::make_shared<LumoAssessmentResultReportLevelView>(size, colorArray, dataArray);
}

graphics::Color LumoAssessmentResultReportLevelView::colorAt(
    const std::vector<std::uint32_t>& colorArray, std::size_t index)
{
    if (colorArray.empty())
        return graphics::Color::clear();
    // With 3 colours, index 5 becomes min(5, 2) = 2. The empty check must come first, because
    // size() - 1 would wrap around on an empty table.
    return graphics::Color::fromRgbValue(colorArray[std::min(index, colorArray.size() - 1)]);
}
