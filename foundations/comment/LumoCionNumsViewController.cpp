/*
 * Collects a coin amount, asks for confirmation and posts the reward, then takes the user back to
 * the item that was rewarded. Loading the screen builds the controls and asks for the balance; the
 * OK button checks the typed text and hands the amount to the shared confirm dialog. The dialog's
 * own OK posts the request and passes overlay and transfer back to the screen, and the answer
 * returns as an outcome that ends in a toast or in the pop. Callbacks reach the screen through
 * weak references, and transfers are kept in one place so that the destructor can cancel them.
 */
#include "foundations/comment/LumoCionNumsViewController.h"

#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "api/LumoShareRequestForCoin.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"

#include <cmath>
#include <cstdio>

namespace {

// Null when the first page configuration is missing or carries no organisation record, so callers
// test the result before reading from it.
std::shared_ptr<LumoOrgConfig> coinNumsOrgConfig()
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    return firstPage ? firstPage->orgConfig : nullptr;
}

// A text's number reading, as the service's texts are read everywhere.
double coinNumsDoubleOf(const std::string& text)
{
    const double value = foundation::JsonReader(foundation::Json(text)).doubleValue();
    // Infinity and NaN become 0 so that later sums and comparisons stay meaningful: NaN compares
    // false with everything, and a balance read as NaN would pass as large enough.
    return std::isfinite(value) ? value : 0;
}

long long coinNumsIntegerOf(const std::string& text)
{
    return foundation::JsonReader(foundation::Json(text)).integerValue();
}

// True for an empty text, which is what lets deletions through in the field. The test goes byte by
// byte, so signs, points, spaces and full-width digits are all refused.
bool coinNumsIsDigits(const std::string& text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

// --- LumoRewardOffer --------------------------------------------------------------------------

std::string LumoRewardOffer::coinName()
{
    const auto org = coinNumsOrgConfig();
    return org ? org->coinName.str() : std::string();
}

foundation::Text LumoRewardOffer::coinIcon()
{
    const auto org = coinNumsOrgConfig();
    return org ? org->coinIcon : foundation::Text();
}

// Only Topic is tested; every other value, 0 included, gives the material code.
std::string LumoRewardOffer::objectType(unsigned long rewardType)
{
    return rewardType == Topic ? "DSHT" : "DSZL";
}

std::string LumoRewardOffer::newTotal(const foundation::Text& offeredCoinNums, long long amount)
{
    // Added as doubles, so whole totals are exact up to 2^53. An offered text of "12" and an
    // amount of 5 make 17.
    const double total = coinNumsDoubleOf(offeredCoinNums.str()) + static_cast<double>(amount);
    // Sized for the number: a huge total is written whole, not cut.
    std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.0f", total)), '\0');
    // The size passed counts the terminating null, which lands on the string's own terminator:
    // "17" has size 2 and snprintf is given 3.
    std::snprintf(text.data(), text.size() + 1, "%.0f", total);
    return text;
}

LumoRewardOffer::Outcome LumoRewardOffer::outcomeOf(const foundation::Json& answer)
{
    const foundation::JsonReader reader(answer);
    const auto flag = reader["flag"];
    // The type is tested as well as the value, so a flag sent as the text "1" counts as a failure
    // and `result` is not looked at.
    if (!flag.isNumber() || flag.doubleValue() != 1)
        return Outcome::Failed;
    const std::string result = reader["result"].stringValue();
    if (result == "NO_ENOUGH_MONEY")
        return Outcome::NoEnoughMoney;
    if (result == "SUCCESS")
        return Outcome::Success;
    if (result == "REPEAT_OPE")
        return Outcome::Repeated;
    // Unknown codes stay apart from Failed because they are shown differently: Failed gets a
    // toast, Other gets none.
    return Outcome::Other;
}

void LumoRewardOffer::showOutcome(Outcome outcome, std::string_view repeatText)
{
    switch (outcome) {
    case Outcome::Failed:
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("操作失败"));
        break;
    case Outcome::NoEnoughMoney:
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localizedFormat("您的%@不够", {coinName()}));
        break;
    case Outcome::Repeated:
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(repeatText));
        break;
    // Success is silent here because the screen shows its own toast after popping; the case is
    // listed only to keep the switch complete.
    case Outcome::Success:
    case Outcome::Other:
        break;
    }
}

std::shared_ptr<LumoCirlesDeleteView> LumoRewardOffer::tipsViewWithName(const std::string& name, Request request)
{
    // The button handlers must exist before the dialog they dismiss, so they share this slot,
    // which is filled once the dialog is built. It holds a weak pointer because the dialog would
    // otherwise own itself through its own handlers.
    auto dialogRef = std::make_shared<std::weak_ptr<LumoCirlesDeleteView>>();
    auto send = [dialogRef, request = std::move(request)] {
        std::shared_ptr<kit::ProgressHUD> overlay;
        // If the host view is already gone the request is still sent, just without an overlay;
        // every later use of `overlay` therefore tests for null.
        if (auto host = request.overlayHost.lock()) {
            overlay = kit::ProgressHUD::showAddedTo(*host, true);
            overlay->setLabelText(LumoLocalizedString::localized("正在加载中..."));
            overlay->setMargin(kOverlayMargin);
        }
        const auto& subject = request.subjectInfo;
        // Without a subject the id and title go out as empty values. Both callbacks hold their own
        // reference to the overlay, so they can hide it whether or not the screen still exists.
        auto transfer = LumoShareRequestForCoin::postVirtualCoinOfferCoin4ObjectType(objectType(request.rewardType),
            subject ? foundation::Value(subject->subjectId) : foundation::Value(),
            subject ? foundation::Value(subject->title) : foundation::Value(), foundation::Value(request.amount),
            [answered = request.answered, overlay](const foundation::Json& answer) {
                if (answered)
                    answered(outcomeOf(answer));
                if (overlay)
                    overlay->hide(true);
            },
            [overlay](const net::Error&, bool) {
                if (overlay)
                    overlay->hide(true);
            });
        // Hands over the transfer so the screen can cancel it when destroyed, and the overlay so
        // the screen can hide it then.
        if (request.sent)
            request.sent(overlay, std::move(transfer));
        if (auto dialog = dialogRef->lock())
            dialog->dismiss();
    };
    auto dialog = LumoCirlesDeleteView::initWithSize(kTipsSize, LumoLocalizedString::localized("提示"),
        LumoLocalizedString::localizedFormat("你确定要打赏%@%@吗？", {name, coinName()}),
        LumoLocalizedString::localized("确定"), LumoLocalizedString::localized("取消"), std::move(send),
        [dialogRef] {
            if (auto shown = dialogRef->lock())
                shown->dismiss();
        });
    *dialogRef = dialog;
    dialog->show();
    return dialog;
}

// --- LumoCionNumsViewController ---------------------------------------------------------------

LumoCionNumsViewController::~LumoCionNumsViewController()
{
    transfers_.cancelAll();
    // The overlay normally sits on the navigation view, which outlives a popped screen, so it has
    // to be taken down here rather than vanish with the screen's own view.
    if (overlay_ && overlay_->isShowing())
        overlay_->hide(false);
}

void LumoCionNumsViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoCionNumsViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    buildControls();
    // Must follow buildControls: the answer writes to coinNumberLabel_ without testing it for
    // null.
    loadAvailableCoins();
}

// Lays the controls out from top to bottom, each placed from the frame of the one before. With a
// view 320 wide the field starts at (320 - 240) / 2 = 40 and ends at 40 + 45 = 85, so the name row
// starts at 85 + 20 = 105.
void LumoCionNumsViewController::buildControls()
{
    const double width = view()->bounds().width();
    const std::string coinName = LumoRewardOffer::coinName();

    rewardTextField_ = std::make_shared<kit::TextField>(
        kit::Rect{(width - kFieldSize.width) / 2, kFieldTop, kFieldSize.width, kFieldSize.height});
    rewardTextField_->layer().setBorderWidth(0.5);
    rewardTextField_->layer().setBorderColor(kBorderColor);
    rewardTextField_->layer().setCornerRadius(4);
    rewardTextField_->setKeyboardType(kit::KeyboardType::NumbersAndPunctuation);
    rewardTextField_->setPlaceholder(LumoLocalizedString::localizedFormat("输入打赏%@", {coinName}));
    // shared_from_this needs a shared_ptr that already owns the screen, so this cannot move to the
    // constructor.
    rewardTextField_->setDelegate(std::dynamic_pointer_cast<kit::TextFieldDelegate>(shared_from_this()));

    auto leftView = std::make_shared<kit::View>(kit::Rect{0, 0, kLeftViewWidth, kFieldSize.height});
    auto coinBox = std::make_shared<kit::View>(kit::Rect{0, 0, kCoinBoxSize, kCoinBoxSize});
    coinBox->setBackgroundColor(kCoinBoxColor);
    coinBox->layer().setBorderWidth(0.5);
    coinBox->layer().setBorderColor(kBorderColor);
    auto coinImage = std::make_shared<kit::ImageView>(kCoinImageFrame);
    // The bundled icon is set first, then the organisation's icon is requested by its address.
    coinImage->setImage(LumoBundleImage::named("jb_icon"));
    UIImageViewUrlString::setImageWithUrlString(*coinImage, LumoRewardOffer::coinIcon(),
        LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    coinBox->addSubview(coinImage);
    leftView->addSubview(coinBox);
    rewardTextField_->setLeftView(leftView, kit::TextFieldViewMode::Always);
    view()->addSubview(rewardTextField_);

    const double rowTop = rewardTextField_->frame().maxY() + kRowGap;
    const auto nameFont = graphics::Font::system(16);
    const std::string name = LumoLocalizedString::localizedFormat("%@数量:", {coinName});
    const auto nameSize = UILabelResize::measuredSize(name, width, nameFont);
    coinNameLabel_ = std::make_shared<kit::Label>(
        kit::Rect{rewardTextField_->frame().x(), rowTop, nameSize.width, nameSize.height});
    UILabelResize::setText(*coinNameLabel_, name, nameFont, kTextColor, kit::TextAlignment::Left);
    view()->addSubview(coinNameLabel_);

    const auto countFont = graphics::Font::system(15);
    // "0" is measured only for the line height. The label's width runs to the right edge of the
    // view, so a longer balance can replace the text without a new layout.
    const auto countSize = UILabelResize::measuredSize("0", width, countFont);
    const double countLeft = coinNameLabel_->frame().maxX() + kCountGap;
    // Centres the smaller count text on the name's row. The width is held at 0 or more in case a
    // long coin name pushes the start past the view's edge.
    coinNumberLabel_ = std::make_shared<kit::Label>(kit::Rect{countLeft,
        rowTop + (nameSize.height - countSize.height) / 2, std::max(0.0, width - countLeft), countSize.height});
    UILabelResize::setText(*coinNumberLabel_, "0", countFont, kTextColor, kit::TextAlignment::Left);
    view()->addSubview(coinNumberLabel_);

    sureButton_ = std::make_shared<kit::Button>(kit::Rect{(width - kSureSize.width) / 2,
        std::max(coinNameLabel_->frame().maxY(), coinNumberLabel_->frame().maxY()) + kRowGap, kSureSize.width,
        kSureSize.height});
    sureButton_->setTitle(LumoLocalizedString::localized("确定"), kit::ControlStates::Normal);
    sureButton_->titleLabel()->setFont(graphics::Font::system(18));
    sureButton_->setTitleColor(graphics::Color::white(), kit::ControlStates::Normal);
    sureButton_->setBackgroundColor(kSureColor);
    sureButton_->layer().setCornerRadius(5);
    sureButton_->addAction(
        kit::ControlEvent::TouchUpInside,
        [this](kit::Control& sender) { sureButtonAction(static_cast<kit::Button&>(sender)); }, this);
    view()->addSubview(sureButton_);
}

void LumoCionNumsViewController::loadAvailableCoins()
{
    // Held weakly so that a pending request does not keep the screen alive.
    std::weak_ptr<LumoCionNumsViewController> weak
        = std::static_pointer_cast<LumoCionNumsViewController>(shared_from_this());
    keep(LumoShareRequestForCoin::getGetMyAvailabelValueObjectType(
        foundation::Value("coin"),
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            const foundation::JsonReader reader(answer);
            const auto flag = reader["flag"];
            // An answer whose flag is not the number 1 counts as a balance of "0", and every
            // positive amount is then refused. That differs from a failed request, which leaves
            // sumCount_ unset and the balance unchecked.
            const std::string count
                = flag.isNumber() && flag.doubleValue() == 1 ? reader["result"].stringValue() : std::string("0");
            screen->coinNumberLabel_->setText(count);
            screen->sumCount_ = count;
        },
        [](const net::Error&, bool) {}));
}

// A touch on the screen closes the keyboard before the base class handles it.
void LumoCionNumsViewController::touchesBegan(const kit::Touches& touches)
{
    view()->endEditing(true);
    kit::ViewController::touchesBegan(touches);
}

bool LumoCionNumsViewController::textFieldShouldChangeCharacters(
    kit::TextField&, graphics::Range, const std::string& replacement)
{
    // Only the inserted piece is checked, which is enough because the field starts empty and each
    // edit passes through here. A paste with one wrong character is refused whole.
    if (coinNumsIsDigits(replacement))
        return true;
    LumoCommonMethod::showAlertViewWithMessage(LumoLocalizedString::localized("只允许输入整数数字"), nullptr);
    return false;
}

// Any kind other than Topic takes the material path. A missing configuration or module leaves 20;
// if several attributes carry the code, the last one wins, since the loop does not stop at a
// match.
std::string LumoCionNumsViewController::rewardLimit() const
{
    if (rewardType == LumoRewardOffer::Topic)
        return "10";
    std::string limit = "20";
    if (const auto config = LumoConfig::sharedConfig().appConfig())
        if (const auto module = config->moduleConfigWithModuleCode(foundation::Text(kMaterialModuleCode)))
            for (const auto& attribute : module->attributeConfigs)
                if (attribute && attribute->attributeCode.str() == kMaterialLimitCode)
                    limit = attribute->value.str();
    return limit;
}

void LumoCionNumsViewController::sureButtonAction(kit::Button&)
{
    const std::string text = rewardTextField_->text();
    const long long amount = coinNumsIntegerOf(text);
    view()->endEditing(true);
    const std::string limit = rewardLimit();
    // The limit itself is allowed: for a topic 10 passes and 11 is refused.
    if (amount > coinNumsIntegerOf(limit)) {
        LumoCommonMethod::alertDisappearMessage(
            LumoLocalizedString::localizedFormat("土豪，打赏不要超过%@个好吗？", {limit}));
        return;
    }
    // An unknown balance (no answer yet, or the request failed) is left to the service.
    if (sumCount_ && coinNumsDoubleOf(*sumCount_) < static_cast<double>(amount)) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("数额不足"));
        return;
    }
    // Comes before the zero check so that an empty field gets its own message, whatever number it
    // reads as.
    if (text.empty()) {
        LumoCommonMethod::showAlertViewWithMessage(
            LumoLocalizedString::localizedFormat("%@数量不能为空", {LumoRewardOffer::coinName()}), nullptr);
        return;
    }
    // Catches input such as "000", which passes the digit filter. The field is cleared for a new
    // entry.
    if (amount == 0) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("金币数值不能为零"));
        rewardTextField_->setText("");
        return;
    }
    tipsViewWithName(subjectInfo && subjectInfo->user ? subjectInfo->user->nickName.str() : std::string(), amount);
}

void LumoCionNumsViewController::tipsViewWithName(const std::string& name, long long amount)
{
    // The amount is copied into both the request and its answer handler, so editing the field
    // afterwards changes neither what is sent nor the total reported.
    tipsView_ = LumoRewardOffer::tipsViewForScreen(
        std::static_pointer_cast<LumoCionNumsViewController>(shared_from_this()), name, amount);
}

// The caller holds a strong reference during this call, so the screen survives its own removal
// from the navigation stack until the last toast is shown.
void LumoCionNumsViewController::rewardAnswered(LumoRewardOffer::Outcome outcome, long long amount)
{
    if (outcome != LumoRewardOffer::Outcome::Success) {
        LumoRewardOffer::showOutcome(outcome, "重复打赏该话题");
        return;
    }
    // Worked out locally from the count the subject had when the screen was given it, not read
    // from the answer. Without a subject the old count is 0, so a reward of 5 reports "5".
    const std::string total
        = LumoRewardOffer::newTotal(subjectInfo ? subjectInfo->offeredCoinNums : foundation::Text(), amount);
    // The delegate must also override respondsToCionNums, which is false by default. It is told
    // before the pop, so the new total has been delivered when the detail screen returns.
    if (auto delegate = delegate_.lock(); delegate && delegate->respondsToCionNums())
        delegate->LumoCionNumsWith(total);
    if (auto* navigation = navigationController()) {
        const auto stack = navigation->viewControllers();
        const std::size_t index = LumoCommonMethod::getViewControllerIndexWithName(
            rewardType == LumoRewardOffer::Topic ? kTopicDetailClassName : kMaterialDetailClassName, stack);
        // An index outside the stack means there is no screen to return to: nothing is popped, but
        // the success toast still appears.
        if (index < stack.size())
            navigation->popToViewController(stack[index].get(), true);
    }
    LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("打赏成功"));
}
