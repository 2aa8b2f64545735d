/*
 * Shows one sign-in as a row and turns a tap on its button into a delegate call. setDefineVo
 * replaces the record, the name and the button's look together, so a reused cell keeps nothing of
 * the row it showed before. The look follows from comparing the record's times with the clock at
 * that moment, and it affects only title and colour: clickButton reports the tap in each state.
 */
#include "training/beacon/LumoIBeaconCustomCell.h"

#include "ui/data/NSDateTimestamp.h"
#include "ui/views/LumoKitStyle.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"

#include <algorithm>

namespace {

constexpr const char* kLogoImageName = "sign_in";
constexpr const char* kLineImageName = "sign_line";
constexpr double kNameFontSize = 12;
constexpr double kButtonFontSize = 13;

} // namespace

LumoIBeaconCustomCell::LumoIBeaconCustomCell(std::string reuseIdentifier)
    : kit::CollectionViewCell(std::move(reuseIdentifier))
{
    setBackgroundColor(graphics::Color::white());
    layer().setCornerRadius(kCornerRadius);
    setClipsToBounds(true);

    const auto logo = LumoBundleImage::named(kLogoImageName);
    logoImageView_ = std::make_shared<kit::ImageView>(logo);
    // The highlighted image is the same one, so the logo does not change when the row is
    // highlighted.
    logoImageView_->setHighlightedImage(logo);

    const auto line = LumoBundleImage::named(kLineImageName);
    lineImageView_ = std::make_shared<kit::ImageView>(line);
    lineImageView_->setHighlightedImage(line);

    addressLabel_ = std::make_shared<kit::Label>(kit::Rect{});
    addressLabel_->setFont(graphics::Font::system(kNameFontSize));
    addressLabel_->setTextColor(kNameColor);
    addressLabel_->setNumberOfLines(2);
    addressLabel_->setLineBreakMode(kit::LineBreakMode::WordWrap);

    button_ = std::make_shared<kit::Button>();
    button_->titleLabel()->setFont(graphics::Font::system(kButtonFontSize));
    // A starting look only; setDefineVo sets the title and colour that fit the record.
    setButtonTitle(kRunningTitle, LumoKitStyle::themeColor());
    button_->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control&) { clickButton(); }, this);

    for (const auto& view : std::initializer_list<std::shared_ptr<kit::View>>{
             logoImageView_, addressLabel_, lineImageView_, button_})
        contentView()->addSubview(view);
}

// The end is tested first, because a sign-in that is over has also begun and would otherwise count
// as running. The begin time and the clock are in milliseconds and are cut to whole seconds: a
// begin of 10500 and a clock of 10200 both give 10, so the row counts as running up to a second
// early.
LumoIBeaconCustomCell::State LumoIBeaconCustomCell::stateOf(const SignDefineVo& defineVo)
{
    if (NSDateTimestamp::isMoreThanTimeWithTimestamp(foundation::Value(defineVo.endTime)))
        return State::Ended;
    const long long beginSecond = defineVo.beginTime.integerValue() / 1000;
    const long long nowSecond = static_cast<long long>(NSDateTimestamp::timestampMillisecond() / 1000);
    return beginSecond <= nowSecond ? State::Running : State::NotStarted;
}

void LumoIBeaconCustomCell::setDefineVo(std::shared_ptr<SignDefineVo> defineVo)
{
    // A null record becomes a default one, so the dereferences below hold and the old row's record
    // does not linger.
    defineVo_ = defineVo ? std::move(defineVo) : std::make_shared<SignDefineVo>();
    addressLabel_->setText(defineVo_->name.str());
    // Worked out once per call. A row on display does not change by itself when its begin or end
    // time passes; it needs another setDefineVo.
    switch (stateOf(*defineVo_)) {
    case State::Ended:
        setButtonTitle(kEndedTitle, kEndedColor);
        break;
    case State::Running:
        setButtonTitle(kRunningTitle, LumoKitStyle::themeColor());
        break;
    case State::NotStarted:
        setButtonTitle(kNotStartedTitle, kNotStartedColor);
        break;
    }
}

void LumoIBeaconCustomCell::setButtonTitle(const char* title, graphics::Color color)
{
    // Both states get the same title and colour, so pressing the button does not bring back an
    // earlier row's text.
    for (const auto state : {kit::ControlStates::Normal, kit::ControlStates::Highlighted}) {
        button_->setTitle(std::string(title), state);
        button_->setTitleColor(color, state);
    }
}

void LumoIBeaconCustomCell::layoutSubviews()
{
    kit::CollectionViewCell::layoutSubviews();
    // Works inwards from both edges: the logo from the left, the button and then the line from the
    // right, and the name gets what remains. The line is as wide as its image. When nothing
    // remains, the name's width is held at 0 instead of going negative.
    const kit::Rect bounds = contentView()->bounds();
    const double width = bounds.width();
    const double height = bounds.height();
    const double logoY = (height - kLogoSize) / 2;
    logoImageView_->setFrame({kInset, logoY, kLogoSize, kLogoSize});
    button_->setFrame({width - kButtonWidth, 0, kButtonWidth, height});
    const double lineWidth = lineImageView_->image().size().width;
    const double lineX = width - kButtonWidth - lineWidth;
    lineImageView_->setFrame({lineX, 0, lineWidth, height});
    const double nameX = kInset + kLogoSize + kNameGap;
    addressLabel_->setFrame({nameX, logoY, std::max(0.0, lineX - kNameGap - nameX), kLogoSize});
}

void LumoIBeaconCustomCell::clickButton()
{
    // A tap does nothing once the delegate has gone, or when the delegate says it does not answer
    // this call.
    const auto delegate = delegate_.lock();
    if (delegate && delegate->answersDidSelectForObject())
        delegate->didSelectForObject(*this);
}
