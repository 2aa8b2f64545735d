#pragma once

// What the tests of the form's field rows share: a screen of a chosen width to build rows for
// (rows read the screen width when they are made) and to show them on, the form and feedback
// records the rows are made from, and readings of the window dump and of a drawn row.
#include "foundations/form/MixTaskContainersJSONModel.h"
#include "task/LumoFeedbackTaskJSONModel.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace formrowtest {

// The screen rows are shown on: white, nothing else on it.
class RowHostScreen : public kit::ViewController {
public:
    void viewDidLoad() override { view()->setBackgroundColor(graphics::Color::white()); }
};

class FormRowTest : public kit::testing::KitTest {
protected:
    // A screen `width` points wide (and 667 high unless told) in a key window; rows made after it
    // lay out for that width.
    void showScreen(double width, double height = 667)
    {
        host_ = std::make_shared<RowHostScreen>();
        show(host_, {width, height});
    }
    // Puts the row on the screen at the top left, as high as it made itself, and settles.
    template <class Cell>
    Cell& place(const std::shared_ptr<Cell>& cell)
    {
        host_->view()->addSubview(cell);
        kit::testing::settle();
        return *cell;
    }

    std::shared_ptr<RowHostScreen> host_;
};

// A field of a form as the service sends it: type and the "1"/"0" switches as texts.
inline std::shared_ptr<MixTaskContainersJSONModel> fieldContainer(const std::string& type, const std::string& label,
    const std::string& defaultValue = {}, const std::string& required = "0", const std::string& readonly = "0")
{
    auto field = std::make_shared<MixTaskFieldJSONModel>();
    field->type = type;
    field->label = label;
    field->defaultValue = defaultValue;
    field->required = required;
    field->readonly = readonly;
    auto container = std::make_shared<MixTaskContainersJSONModel>();
    container->field = field;
    return container;
}

// A feedback task item with the user's remarks and completion rate.
inline std::shared_ptr<LumoFeedbackTaskJSONModel> feedbackTask(const std::string& remarks, int completionRate)
{
    auto user = std::make_shared<FeedbackTaskItemUserVoJSONModel>();
    user->remarks = remarks;
    user->completionRate = completionRate;
    auto result = std::make_shared<FeedbackTaskResultJSONModel>();
    result->taskItemUserVo = user;
    auto task = std::make_shared<LumoFeedbackTaskJSONModel>();
    task->result = result;
    return task;
}

// The view's own line of the window dump: class, frame "(x,y,w,h)", the text shown, state.
inline std::string dumpLine(const kit::View& view)
{
    const std::string all = kit::testing::dump(view);
    return all.substr(0, all.find('\n'));
}

// The frame part of a dump line, "(x,y,w,h)".
inline std::string dumpedFrame(const kit::View& view)
{
    const std::string line = dumpLine(view);
    const auto open = line.find('(');
    return line.substr(open, line.find(')', open) - open + 1);
}

// A frame as the dump writes it (two decimals, no trailing zeros).
inline std::string frameText(double x, double y, double width, double height)
{
    auto number = [](double v) {
        std::ostringstream out;
        out << std::round(v * 100) / 100;
        return out.str();
    };
    return "(" + number(x) + "," + number(y) + "," + number(width) + "," + number(height) + ")";
}

// The row drawn alone (its own drawing and its subviews) at `scale` pixels a point.
inline std::unique_ptr<graphics::BitmapContext> drawRow(kit::View& row, double scale)
{
    auto context = std::make_unique<graphics::BitmapContext>(row.frame().size, scale);
    context->translate(-row.frame().x(), -row.frame().y());
    row.render(*context);
    return context;
}

} // namespace formrowtest
