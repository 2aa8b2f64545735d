/*
 * Builds the profile header in one pass from a record, then wires its buttons to two callbacks
 * that the owner may set. The top area is made for every user; the row of study buttons below it
 * appears only for the signed-in user, and only if the configuration offers suitable entries.
 * Those entries are collected into buttonConfigs_, and each button's tag is its index there, so
 * the list must not change order once the buttons exist. Text positions depend on the sizes of
 * labels placed earlier, which fixes the order of the build steps.
 */
#include "foundations/personal/PersonalHeaderView.h"

#include "foundations/personal/PersonalCenterButton.h"

#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Pairs a function code with the picture of its button; the table serves as a filter as well as a
// lookup.
struct StudyCode {
    const char* code;
    const char* image;
};

// The only codes that become study buttons, with their pictures.
constexpr std::array<StudyCode, 4> kStudyCodes{{
    {"FUN_MINE_PAGE_STUDIED_COURSE", "pc_htl"},
    {"FUN_MINE_PAGE_STUDY_INTEGRAL", "pc_Intergral"},
    {"FUN_MINE_PAGE_STUDY_RANK", "pc_ranking"},
    {"FUN_MINE_PAGE_STUDY_STATISTICS", "pc_statistics"},
}};

constexpr double kAvatarLeft = 18;
// Measured inside editButton_, which is 98 high, so 49 is its vertical middle. The badge positions
// below use the same coordinates.
constexpr double kAvatarCentreY = 49;
constexpr double kBadgeTop = 61;
constexpr double kBadgeHeight = 18;
constexpr double kBadgePadding = 6;
constexpr double kLevelMaxWidth = 100;


// A one-line label sized to its text, at most `maxWidth` wide, cut at the tail.
std::shared_ptr<kit::Label> oneLineLabel(const std::string& text, double maxWidth, const graphics::Font& font)
{
    // The width is held at 0 or more because callers subtract margins from a screen or button
    // width, which could go negative on a narrow one.
    auto label = UILabelResize::initResizeLabelWithText(
        text, std::max(0.0, maxWidth), font, false, graphics::LineBreakMode::TruncateTail);
    label->setNumberOfLines(1);
    // The height of the short sample "Lv" stands for one line in this font. Capping the label to
    // it keeps text that was measured over several lines from making the label taller than the
    // line it shows.
    const double lineHeight = UILabelResize::measuredSize("Lv", UILabelResize::kUnboundedHeight, font).height;
    UIViewFrame::setHeight(*label, std::min(UIViewFrame::height(*label), lineHeight));
    return label;
}

} // namespace

std::string PersonalHeaderView::imageNameForStudyCode(std::string_view code)
{
    for (const StudyCode& study : kStudyCodes)
        if (code == study.code)
            return study.image;
    // An empty name means "not a study button"; readButtonConfigs drops such codes.
    return {};
}

std::shared_ptr<PersonalHeaderView> PersonalHeaderView::initWithPersonalInfo(
    const std::shared_ptr<PersonalInfo>& info, bool isMyself)
{
    // The targets are added after construction because addTarget is given the shared pointer to
    // the header, which does not exist while the constructor runs.
    std::shared_ptr<PersonalHeaderView> header(new PersonalHeaderView());
    // A null record is replaced by a default one, so build can read its fields without checks.
    header->build(info ? *info : PersonalInfo(), isMyself);
    // For another user the avatar area gets no target, so a tap on it never reaches
    // clickEditInfoButton.
    if (isMyself)
        header->editButton_->addTarget(header, &PersonalHeaderView::clickEditInfoButton, kit::ControlEvent::TouchUpInside);
    for (const auto& button : header->studyButtons_)
        button->addTarget(header, &PersonalHeaderView::clickHeaderLearningButton, kit::ControlEvent::TouchUpInside);
    return header;
}

void PersonalHeaderView::build(const PersonalInfo& info, bool isMyself)
{
    isMyself_ = isMyself;
    const double width = kit::Screen::main().size().width;
    // A provisional height: the end of this method lowers it again if no study buttons follow.
    setFrame({0, 0, width, isMyself ? kMyselfHeight : kTopAreaHeight});

    topView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, kTopAreaHeight});
    addSubview(topView_);

    // The avatar area covers y 52 to 150.
    editButton_ = std::make_shared<kit::Button>(kit::Rect{0, 0, width, 98});
    UIViewFrame::setPosition(*editButton_, {0, kTopAreaHeight}, {0, 1});
    topView_->addSubview(editButton_);
    // The right limit for the signature text. The arrow's right edge is 15 from the side and the
    // arrow is 8 wide, with 8 more as a gap: at a width of 375 the limit moves from 375 to 344.
    double textRight = UIViewFrame::width(*editButton_);
    if (isMyself) {
        arrowImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, 8, 13});
        arrowImageView_->setImage(LumoBundleImage::named("pc_aw"));
        UIViewFrame::setPosition(*arrowImageView_, {textRight - 15, kAvatarCentreY}, {1, 0.5});
        editButton_->addSubview(arrowImageView_);
        textRight -= 15 + 8 + 8;
    }

    headImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kAvatarSize, kAvatarSize});
    UIViewFrame::setPosition(*headImageView_, {kAvatarLeft, kAvatarCentreY}, {0, 0.5});
    UIImageViewUrlString::setImageWithUrlString(*headImageView_, info.avasterURL, LumoCommonMethod::returnSexHead(info.sex));
    // Half the side length as the radius turns the square picture into a circle; masking cuts the
    // image to it.
    headImageView_->layer().setCornerRadius(kAvatarSize / 2);
    headImageView_->layer().setMasksToBounds(true);
    headImageView_->layer().setBorderWidth(1);
    headImageView_->layer().setBorderColor(graphics::Color::white());
    editButton_->addSubview(headImageView_);

    const bool hasRemark = !info.remark.empty();
    remarkLabel_ = UILabelResize::initLabelWithMaxLines(
        1, info.remark.str(), std::max(0.0, textRight - kTextLeft), graphics::Font::system(13));
    remarkLabel_->setTextColor(graphics::Color::white());
    UIViewFrame::setPosition(*remarkLabel_, {kTextLeft, 48}, {0, 0.5});
    editButton_->addSubview(remarkLabel_);

    // Without a signature the nickname moves down into its place.
    nicknameLabel_ = oneLineLabel(info.nickname.str(), UIViewFrame::width(*editButton_) - 100, graphics::Font::system(15));
    nicknameLabel_->setTextColor(graphics::Color::white());
    // The anchor {0, 1} makes y the label's bottom edge, so the nickname ends at 37 above a
    // signature and at 47 without one.
    UIViewFrame::setPosition(*nicknameLabel_, {kTextLeft, hasRemark ? 37.0 : 47.0}, {0, 1});
    editButton_->addSubview(nicknameLabel_);

    // "Lv.%lu": a level that was not sent reads as 0.
    const std::string level = "Lv." + std::to_string(static_cast<unsigned long>(info.level.integerValue()));
    levelLabel_ = oneLineLabel(level, kLevelMaxWidth, graphics::Font::system(13));
    levelLabel_->setTextColor(LumoKitStyle::themeColor());
    // The badge grows with its text: a level label 40 wide gives a badge 52 wide, with 6 free on
    // each side.
    const double badgeWidth = UIViewFrame::width(*levelLabel_) + 2 * kBadgePadding;
    levelBadge_ = std::make_shared<kit::View>(kit::Rect{kTextLeft, kBadgeTop, badgeWidth, kBadgeHeight});
    levelBadge_->setBackgroundColor(graphics::Color::white());
    levelBadge_->layer().setCornerRadius(5);
    levelBadge_->layer().setMasksToBounds(true);
    UIViewFrame::setPosition(*levelLabel_, {kBadgePadding, kBadgeHeight / 2}, {0, 0.5});
    levelBadge_->addSubview(levelLabel_);
    editButton_->addSubview(levelBadge_);

    // Starts 10 after the badge, so it has to be computed once the level label has its final
    // width. The text is centred on the badge's middle, at y 70.
    const double pointsLeft = kTextLeft + badgeWidth + 10;
    integralLabel_ = oneLineLabel(
        "积分值 " + std::to_string(info.integralAmount.integerValue()), width - pointsLeft, graphics::Font::system(13));
    integralLabel_->setTextColor(graphics::Color::white());
    UIViewFrame::setPosition(*integralLabel_, {pointsLeft, kBadgeTop + kBadgeHeight / 2}, {0, 0.5});
    editButton_->addSubview(integralLabel_);

    readButtonConfigs();
    // The entries are read for another user too, but no buttons are made from them. Leaving here
    // also guards addStudyButtons, which divides by the number of entries.
    if (buttonConfigs_.empty() || !isMyself) {
        UIViewFrame::setHeight(*this, kTopAreaHeight);
        return;
    }
    addStudyButtons();
}

void PersonalHeaderView::readButtonConfigs()
{
    const auto appConfig = LumoConfig::sharedConfig().appConfig();
    const auto studyInfo = appConfig ? appConfig->functionWithFunctionCode(kStudyInfoFunctionCode) : nullptr;
    if (!studyInfo)
        return;
    const auto& registry = LumoConfig::sharedConfig().entranceConfig();
    // An entry has to be non-null, be available in the entrance registry and have a picture in the
    // table above. Those that pass are appended in configuration order, so a second call on the
    // same header would add them twice.
    for (const auto& child : studyInfo->functionConfigs) {
        if (!child || !registry.isAvailablePersonalWidgetFunctionCode(child->functionCode))
            continue;
        const std::string image = imageNameForStudyCode(child->functionCode.str());
        if (image.empty())
            continue;
        buttonConfigs_.push_back({child->name.str(), image, child->functionCode.str()});
    }
}

void PersonalHeaderView::addStudyButtons()
{
    // The buttons share the full width equally: three entries at a width of 375 give 125 each,
    // starting at x 0, 125 and 250.
    const double buttonWidth = UIViewFrame::width(*topView_) / static_cast<double>(buttonConfigs_.size());
    for (std::size_t i = 0; i < buttonConfigs_.size(); ++i) {
        const ButtonConfig& config = buttonConfigs_[i];
        auto button = std::make_shared<PersonalCenterButton>(config.title, config.image, kit::Size{buttonWidth, kButtonRowHeight});
        UIViewFrame::setOrigin(*button, {static_cast<double>(i) * buttonWidth, kTopAreaHeight});
        // The tag is how clickHeaderLearningButton finds the entry again, so it must equal the
        // index in buttonConfigs_.
        button->setTag(static_cast<int>(i));
        auto line = LumoLineView::initWithSize({0.5, kButtonRowHeight});
        // Anchored by its right edge at x 0, the line lies just outside the button's left side and
        // so separates it from the previous button. The first button's line falls beyond the
        // header's left edge.
        UIViewFrame::setPosition(*line, {0, 0}, {1, 0});
        button->addSubview(line);
        addSubview(button);
        studyButtons_.push_back(std::move(button));
    }
}

void PersonalHeaderView::clickEditInfoButton(kit::Control&)
{
    // The callback is optional; without one the tap does nothing.
    if (clickEditInfoButtonCallback)
        clickEditInfoButtonCallback();
}

void PersonalHeaderView::clickHeaderLearningButton(kit::Control& button)
{
    if (!clickPersonalHeaderLearningButtonCallback)
        return;
    const int tag = button.tag();
    // The sign is tested before the cast, since a negative tag would turn into a huge index. Tags
    // outside the list are ignored.
    if (tag < 0 || static_cast<std::size_t>(tag) >= buttonConfigs_.size())
        return;
    // The owner receives the entry's type, not its position, so it does not depend on which
    // entries were filtered out.
    clickPersonalHeaderLearningButtonCallback(buttonConfigs_[static_cast<std::size_t>(tag)].type);
}
