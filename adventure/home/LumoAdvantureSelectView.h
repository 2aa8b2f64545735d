#pragma once

// A full-screen dimmed overlay for one level offering "开始闯关" (tag 1) and "关卡讨论"
// (tag 2). The owner makes it for a level, sets the callback and adds it over its screen; a
// choice is handed to the callback and closes the overlay. Without a callback a choice does
// nothing; the close button always closes it.
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <string>

class LumoAdvantureStageInfo;

class LumoAdvantureSelectView : public kit::View {
public:
    static constexpr double kPanelWidth = 218;
    static constexpr double kPanelHeight = 246;
    static constexpr double kPanelCap = 50;
    static constexpr double kCloseSize = 40;
    static constexpr double kChoiceWidth = 164;
    static constexpr double kChoiceHeight = 46;
    static constexpr long kStartTag = 1;
    static constexpr long kDiscussTag = 2;
    static constexpr graphics::Color kDiscussColor = graphics::Color::rgb(128, 194, 56);

    static std::shared_ptr<LumoAdvantureSelectView> initWithAdvantureStageInfo(const LumoAdvantureStageInfo& info);

    // The panel's title line, empty for the owner to fill.
    std::shared_ptr<kit::Label> titleLabel;
    // Receives the chosen button's tag.
    std::function<void(long tag)> clickButtonCallback;

    void clickCloseButton(kit::Control& sender);
    static std::shared_ptr<kit::Button> customButtonWithTitle(
        const std::string& title, const std::string& subTitle, graphics::Color backgroundColor);
    void clickCustomButton(kit::Control& sender);

    const std::shared_ptr<kit::ImageView>& panelView() const { return panelView_; }
    const std::shared_ptr<kit::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<kit::Label>& stageNameLabel() const { return stageNameLabel_; }
    const std::shared_ptr<kit::Button>& startButton() const { return startButton_; }
    const std::shared_ptr<kit::Button>& discussButton() const { return discussButton_; }

    using kit::View::View;

private:
    std::shared_ptr<kit::ImageView> panelView_;
    std::shared_ptr<kit::Button> closeButton_;
    std::shared_ptr<kit::Label> stageNameLabel_;
    std::shared_ptr<kit::Button> startButton_;
    std::shared_ptr<kit::Button> discussButton_;
};
