#pragma once

// The theme-coloured header of the level-game home: the game's name and one line of figures
// (levels passed, total score, rank), and in one variant a more button at the top right. Its
// height is the name's height plus 58.
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>

class LumoAdvantureDetailsInfo;

class LumoAdvantureHeaderView : public kit::View {
public:
    static constexpr double kMoreButtonWidth = 78;
    static constexpr double kMoreButtonHeight = 25;
    static constexpr double kNameFontSize = 28;
    static constexpr graphics::Color kHighlightColor = graphics::Color::rgb(253, 229, 15);

    // needMoreButton: the plain variant (no button of its own, plain white name); without it the
    // header has the more button (hidden when hidesMoreButton) and the styled name.
    static std::shared_ptr<LumoAdvantureHeaderView> initWithAdvantureDetailsInfo(
        const LumoAdvantureDetailsInfo& info, bool hidesMoreButton, bool needMoreButton);

    // Called by a tap on the more button.
    std::function<void()> moreAdvantureButtonCallback;
    void clickMoreAdvantureButton(kit::Control& sender);

    const std::shared_ptr<kit::View>& backgroundView() const { return backgroundView_; }
    // Null in the plain variant.
    const std::shared_ptr<kit::Button>& moreButton() const { return moreButton_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& figuresLabel() const { return figuresLabel_; }

    // The figures line: "已通过", passed, "关，获得", score, "分　　排名 : ", rank, "名"; the
    // numbers truncated to integers, missing ones 0.
    static std::string figuresText(const LumoAdvantureDetailsInfo& info);

private:
    using kit::View::View;

    std::shared_ptr<kit::View> backgroundView_;
    std::shared_ptr<kit::Button> moreButton_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> figuresLabel_;
};
