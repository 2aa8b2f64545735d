/*
 * Lays the header out in one pass from top to bottom, because the name's measured height decides
 * where the figures go and how high the whole view becomes. Labels sit on the background view,
 * while the optional more button sits on the header itself and forwards its tap to the callback.
 * The visible figures and figuresText share one builder, so their wording cannot drift apart.
 * Nothing here lays the header out again, so changed figures need a new header.
 */
#include "adventure/home/LumoAdvantureHeaderView.h"

#include "adventure/records/LumoAdvantureDetailsInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/text/Strings.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <cmath>
#include <string>

namespace {

constexpr double kAdvantureHeaderMargin = 15;
constexpr double kAdvantureHeaderTop = 10;
constexpr double kAdvantureHeaderMoreRight = 8;
constexpr double kAdvantureHeaderFiguresWidth = 300;
constexpr double kAdvantureHeaderTextFont = 12;
constexpr double kAdvantureHeaderNumberFont = 16;
// Searched for in the game's name as it stands, so it is not passed through the localisation used
// for the figures line.
constexpr const char* kAdvantureHeaderHighlight = "闯关";

// A figure as the header writes it: truncated to an integer, 0 when missing.
std::string advantureHeaderFigure(const foundation::Value& value)
{
    // Truncation goes towards zero and does not round: 12.9 is written as "12".
    return std::to_string(static_cast<long long>(std::trunc(value.doubleValue())));
}

graphics::AttributedString advantureHeaderFigures(const LumoAdvantureDetailsInfo& info)
{
    graphics::TextAttributes text;
    text.font = graphics::Font::system(kAdvantureHeaderTextFont);
    text.foregroundColor = graphics::Color::white();
    // Copied from the text style so that the numbers keep its white colour and differ in font size
    // alone.
    graphics::TextAttributes number = text;
    number.font = graphics::Font::system(kAdvantureHeaderNumberFont);

    graphics::AttributedString figures;
    figures.append(LumoLocalizedString::localized("已通过"), text);
    figures.append(advantureHeaderFigure(info.passedNumber), number);
    figures.append(LumoLocalizedString::localized("关，获得"), text);
    figures.append(advantureHeaderFigure(info.totalScore), number);
    figures.append(LumoLocalizedString::localized("分　　排名 : "), text);
    figures.append(advantureHeaderFigure(info.ranking), number);
    figures.append(LumoLocalizedString::localized("名"), text);
    return figures;
}

} // namespace

std::string LumoAdvantureHeaderView::figuresText(const LumoAdvantureDetailsInfo& info)
{
    return advantureHeaderFigures(info).string();
}

std::shared_ptr<LumoAdvantureHeaderView> LumoAdvantureHeaderView::initWithAdvantureDetailsInfo(
    const LumoAdvantureDetailsInfo& info, bool hidesMoreButton, bool needMoreButton)
{
    const double width = kit::Screen::main().size().width;
    auto header = std::shared_ptr<LumoAdvantureHeaderView>(new LumoAdvantureHeaderView(kit::Rect{0, 0, width, 0}));

    header->backgroundView_ = UIViewFrame::initWithSize({width, 0});
    header->backgroundView_->setBackgroundColor(LumoKitStyle::themeColor());
    header->addSubview(header->backgroundView_);

    double textWidth = width;
    if (!needMoreButton) {
        auto more = UIViewFrame::initWithSize<kit::Button>({kMoreButtonWidth, kMoreButtonHeight});
        // Anchored by its top right corner, so the right edge stays 8 from the screen's edge at
        // any width.
        UIViewFrame::setPosition(*more, {width - kAdvantureHeaderMoreRight, kAdvantureHeaderTop}, {1, 0});
        more->setBackgroundImage(LumoBundleImage::named("pt_banner_more"));
        more->addTarget(header, &LumoAdvantureHeaderView::clickMoreAdvantureButton, kit::ControlEvent::TouchUpInside);
        more->setHidden(hidesMoreButton);
        header->addSubview(more);
        header->moreButton_ = more;
        // The width is reserved even when the button is hidden, so the name wraps the same way in
        // both cases. On a 320 wide screen 242 remain, and 212 after both margins.
        textWidth = width - kMoreButtonWidth;
    }

    const std::string name = info.advantureName.str();
    const graphics::Font nameFont = needMoreButton ? graphics::Font::system(kNameFontSize)
                                                   : graphics::Font::boldSystem(kNameFontSize).italic();
    auto nameLabel = UILabelResize::initResizeLabelWithText(name, textWidth - 2 * kAdvantureHeaderMargin, nameFont);
    UIViewFrame::setOrigin(*nameLabel, {kAdvantureHeaderMargin, kAdvantureHeaderTop});
    nameLabel->setTextColor(graphics::Color::white());
    if (!needMoreButton) {
        // The attributed text set below takes over from the label's plain text, so font and colour
        // have to be given again. Using the same nameFont keeps the measured height valid.
        graphics::TextAttributes plain;
        plain.font = nameFont;
        plain.foregroundColor = graphics::Color::white();
        graphics::AttributedString styled(name, plain);
        const auto found = name.find(kAdvantureHeaderHighlight);
        // find gives a byte offset, but the range counts UTF-16 units, hence the conversion of the
        // prefix. For "天天闯关" in UTF-8 the offset is 6 and the range becomes start 2, length 2.
        // Only the first occurrence is coloured.
        if (found != std::string::npos) {
            graphics::TextAttributes highlight;
            highlight.foregroundColor = kHighlightColor;
            styled.addAttributes(highlight,
                {foundation::utf16Length(std::string_view(name).substr(0, found)),
                    foundation::utf16Length(kAdvantureHeaderHighlight)});
        }
        nameLabel->setAttributedText(styled);
    }
    header->backgroundView_->addSubview(nameLabel);
    header->nameLabel_ = nameLabel;

    // Placed from the name's bottom, so a name that wraps pushes the line down. Its height is 18,
    // the number font size plus 2.
    auto figures = UIViewFrame::initWithSize<kit::Label>({kAdvantureHeaderFiguresWidth, kAdvantureHeaderNumberFont + 2});
    UIViewFrame::setOrigin(*figures, {kAdvantureHeaderMargin, UIViewFrame::bottom(*nameLabel) + kAdvantureHeaderMargin});
    figures->setNumberOfLines(1);
    figures->setAttributedText(advantureHeaderFigures(info));
    header->backgroundView_->addSubview(figures);
    header->figuresLabel_ = figures;

    // Adds up to 10 + name + 15 + 18 + 15; a name 34 high gives 92.
    const double height = UIViewFrame::bottom(*figures) + kAdvantureHeaderMargin;
    // Both views were created with height 0, so each needs the final value.
    UIViewFrame::setHeight(*header->backgroundView_, height);
    UIViewFrame::setHeight(*header, height);
    return header;
}

void LumoAdvantureHeaderView::clickMoreAdvantureButton(kit::Control&)
{
    // Calling an empty std::function would throw, so a tap without a callback does nothing.
    if (moreAdvantureButtonCallback)
        moreAdvantureButtonCallback();
}
