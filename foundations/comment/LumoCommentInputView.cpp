/*
 * Runs the panel in which a comment or reply is written, from its layout over the keyboard to the
 * hand-over of the text and picture addresses to the host. `scene_` says what shows under the
 * input area, and `resetInputViewWithKeyboardHeight` turns it and the keyboard height into frames.
 * A send passes the rate and length checks, uploads the chosen pictures if there are some, and
 * only then reaches the delegate, which has to do the publishing. Each text change also goes to a
 * draft row found by topic and comment id, so both ids must be set before the text changes.
 */
#include "foundations/comment/LumoCommentInputView.h"

#include "api/LumoCirclesRequestManager.h"
#include "api/LumoTransfer.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/helpers/NSStringFiltration.h"
#include "app/session/LoginResultInfo.h"
#include "media/pickers/LumoAssets.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoDraftRecord.h"
#include "storage/LumoUserDefaults.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/text/Conversions.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/time/Date.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/AlertController.h"

#include <utility>

namespace {

// Layout of the panel (points).
constexpr double kComposerTitleWidth = 100;
constexpr double kComposerTitleHeight = 20;
constexpr double kComposerTitleTop = 10;
constexpr double kComposerBarButtonWidth = 50;
constexpr double kComposerToolSide = 25;
constexpr double kComposerToolBottom = 10;
constexpr double kComposerExpressionX = 10;
constexpr double kComposerPictureX = 60;
constexpr double kComposerCourseX = 110;
constexpr double kComposerTextTop = 40;
constexpr double kComposerTextBottom = 45;
constexpr double kComposerTextInset = 10;
constexpr double kComposerPlaceholderHeight = 15;
constexpr double kComposerAnonymityWidth = 50;
constexpr double kComposerAnonymityHeight = 20;
constexpr double kComposerAnonymityRight = 10;
constexpr double kComposerHudMargin = 5;
constexpr double kComposerFailureHideDelay = 1;
// The keyboard's animation curve as an animation option.
constexpr kit::AnimationOptions kComposerKeyboardCurve = kit::AnimationOptions(7) << 16;

constexpr graphics::Color kComposerContentColor = graphics::Color::rgb(239, 239, 239);
constexpr graphics::Color kComposerDarkText = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kComposerTextColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kComposerBorderColor = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kComposerPlaceholderColor = graphics::Color::rgb(204, 204, 204);
constexpr graphics::Color kComposerEmojiColor = graphics::Color::rgb(238, 238, 238);
constexpr graphics::Color kComposerStripColor = graphics::Color::rgb(249, 249, 249);

constexpr const char* kCommunityPageCode = "MODEL_CONFIG_COMMUNITY_PAGE";
constexpr const char* kAllowAnonymousFlag = "ALLOW_ANONYMOUS_FLAG";
constexpr const char* kCommentMaxLength = "COMMENT_MAX_LENGTH";
constexpr const char* kCommentReplyMaxLength = "COMMENT_REPLY_MAX_LENGTH";

// Height of the input area alone. The keyboard, the expressions or a strip come on top of it, so
// the whole view is often taller than this.
double composerPanelHeight()
{
    return kit::Screen::main().size().height * LumoCommentInputView::kPanelHeightRatio;
}

// The module code whose length attribute applies to the target type; none for the others.
const char* lengthCodeOfTargetType(unsigned long targetType)
{
    // Types 9 and 10 have titles of their own in `applyTargetType` but no code here, so their
    // comments keep the default maximum length.
    switch (targetType) {
    case 1:
        return "MODEL_CONFIG_STUDY_COURSE_PAGE";
    case 3:
        return "MODEL_CONFIG_COMPANY_MESSAGE_PAGE";
    case 4:
        return "FUN_MINE_PAGE_SYS_INFO";
    case 5:
        return "MODEL_CONFIG_STUDY_GAME_PAGE";
    case 8:
        return "MODEL_CONFIG_COMMUNITY_TOPIC_PAGE";
    default:
        return nullptr;
    }
}

// Without a loaded configuration the answer is an empty text, the same as for a missing attribute.
// Callers therefore need only one check for empty before they fall back to their default.
foundation::Text moduleAttribute(const char* code, const char* attribute)
{
    const auto config = LumoConfig::sharedConfig().appConfig();
    return config ? config->attributeStringValueWithFunctionCode(code, attribute) : foundation::Text();
}

std::shared_ptr<kit::Button> composerToolButton(double x, double y, const char* image, const char* pressedImage)
{
    auto button = std::make_shared<kit::Button>(kit::Rect{x, y, kComposerToolSide, kComposerToolSide});
    button->setImage(LumoBundleImage::named(image), kit::ControlStates::Normal);
    button->setImage(LumoBundleImage::named(pressedImage), kit::ControlStates::Selected);
    return button;
}

void showComposerToast(std::string_view text) { LumoCommonMethod::alertDisappearMessage(text); }

} // namespace

// One send whose pictures are uploading: the addresses by strip place, and how many uploads run.
struct LumoCommentInputView::PendingSend {
    // The text is copied when the send starts, so typing during the upload does not change what is
    // handed over. `addresses` has one place for each picture and is filled by index, which keeps
    // the strip's order however the uploads finish.
    std::string text;
    std::vector<std::optional<std::string>> addresses;
    std::size_t running = 0;
    bool failed = false;
};

// --- Making -----------------------------------------------------------------------------------

std::shared_ptr<LumoCommentInputView> LumoCommentInputView::initWithCommentTargetType(
    unsigned long targetType, bool isReply)
{
    // Building is a separate step because `build` calls `self()`, and `shared_from_this` works
    // only once a shared pointer owns the view. In the constructor it would throw.
    auto view = std::make_shared<LumoCommentInputView>();
    view->build();
    view->applyTargetType(targetType);
    view->scene_ = Typing;
    view->isReply_ = isReply;
    // This has to follow `applyTargetType`, which sets a title for the type and would overwrite
    // the one for replies.
    if (isReply)
        view->titleLabel_->setText(LumoLocalizedString::localized("发评论"));
    return view;
}

LumoCommentInputView::LumoCommentInputView()
    : kit::View(kit::Rect{0, 0, kit::Screen::main().size().width, composerPanelHeight()})
{
}

LumoCommentInputView::~LumoCommentInputView()
{
    // The tokens are given back so the center does not keep blocks of a dead panel. Uploads still
    // running are cancelled, as nobody is left to take their addresses.
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const auto token : observers_)
        center.removeObserver(token);
    for (const auto& upload : uploads_)
        if (upload)
            upload->cancel();
    // The progress display hangs on an application window and not on this view, so it would stay
    // on the screen after the panel is gone.
    if (hud_)
        hud_->hide(false);
}

// Needs a view that is already owned by a shared pointer, so it can be used neither in the
// constructor nor in the destructor.
std::shared_ptr<LumoCommentInputView> LumoCommentInputView::self()
{
    return std::static_pointer_cast<LumoCommentInputView>(shared_from_this());
}

void LumoCommentInputView::build()
{
    const double width = bounds().width();
    const double panel = composerPanelHeight();
    const auto me = self();

    inputView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, panel});
    inputView_->setBackgroundColor(kComposerContentColor);
    addSubview(inputView_);

    titleLabel_ = std::make_shared<kit::Label>(
        kit::Rect{(width - kComposerTitleWidth) / 2, kComposerTitleTop, kComposerTitleWidth, kComposerTitleHeight});
    titleLabel_->setFont(graphics::Font::system(18));
    titleLabel_->setTextColor(kComposerDarkText);
    titleLabel_->setTextAlignment(kit::TextAlignment::Center);
    inputView_->addSubview(titleLabel_);

    const double barButtonHeight = kComposerTitleHeight + 15;
    // The cancel and send buttons are taller than the title but share its middle line. The title
    // runs from 10 to 30 with its middle at 20; a button of 35 therefore starts at 20 - 17.5 =
    // 2.5.
    const double barButtonTop = titleLabel_->center().y - barButtonHeight / 2;
    cancelButton_ = std::make_shared<kit::Button>(kit::Rect{0, barButtonTop, kComposerBarButtonWidth, barButtonHeight});
    cancelButton_->setTitle(LumoLocalizedString::localized("取消"), kit::ControlStates::Normal);
    cancelButton_->setTitleColor(kComposerDarkText, kit::ControlStates::Normal);
    cancelButton_->titleLabel()->setFont(graphics::Font::system(16));
    // The lambda holds a plain `this`, so it depends on the weak pointer passed beside it. A new
    // button action needs the same pairing.
    cancelButton_->addAction(
        kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(std::weak_ptr<LumoCommentInputView>(me), [this](kit::Control&) { clickCancelButton(); }),
        this);
    inputView_->addSubview(cancelButton_);

    sendButton_ = std::make_shared<kit::Button>(
        kit::Rect{width - kComposerBarButtonWidth, barButtonTop, kComposerBarButtonWidth, barButtonHeight});
    sendButton_->setTitle(LumoLocalizedString::localized("发送"), kit::ControlStates::Normal);
    sendButton_->setTitleColor(LumoKitStyle::themeColor(), kit::ControlStates::Normal);
    sendButton_->titleLabel()->setFont(graphics::Font::system(16));
    sendButton_->addAction(
        kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(std::weak_ptr<LumoCommentInputView>(me), [this](kit::Control&) { clickSendButton(); }),
        this);
    inputView_->addSubview(sendButton_);

    // The tool row is measured from the bottom of the input area. With an area of 300 it starts at
    // 300 - 10 - 25 = 265, while the text view ends at 300 - 45 = 255, which leaves 10 points
    // between them.
    const double toolTop = panel - kComposerToolBottom - kComposerToolSide;
    emojiButton_ = composerToolButton(kComposerExpressionX, toolTop, "expression", "expression_pressed");
    emojiButton_->setTag(kExpressionButtonTag);
    emojiButton_->addAction(kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(std::weak_ptr<LumoCommentInputView>(me),
            [this](kit::Control& button) { clickToolButton(static_cast<kit::Button&>(button), Expressions); }),
        this);
    inputView_->addSubview(emojiButton_);

    photoCountButton_ = LumoPhotoCountButton::initWithSize({kComposerToolSide, kComposerToolSide}, "");
    UIViewFrame::setOrigin(*photoCountButton_, {kComposerPictureX, toolTop});
    photoCountButton_->setImage(LumoBundleImage::named("picture"), kit::ControlStates::Normal);
    photoCountButton_->setImage(LumoBundleImage::named("picture_pressed"), kit::ControlStates::Selected);
    // The picture and course buttons start hidden; `applyTargetType` shows them for the types that
    // take such attachments.
    photoCountButton_->setHidden(true);
    photoCountButton_->addAction(kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(std::weak_ptr<LumoCommentInputView>(me),
            [this](kit::Control& button) { clickToolButton(static_cast<kit::Button&>(button), Pictures); }),
        this);
    inputView_->addSubview(photoCountButton_);

    courseButton_ = LumoPhotoCountButton::initWithSize({kComposerToolSide, kComposerToolSide}, "");
    UIViewFrame::setOrigin(*courseButton_, {kComposerCourseX, toolTop});
    courseButton_->setImage(LumoBundleImage::named("courselink"), kit::ControlStates::Normal);
    courseButton_->setImage(LumoBundleImage::named("courselink_pressed"), kit::ControlStates::Selected);
    courseButton_->setHidden(true);
    courseButton_->addAction(kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(std::weak_ptr<LumoCommentInputView>(me),
            [this](kit::Control& button) { clickToolButton(static_cast<kit::Button&>(button), CourseLinks); }),
        this);
    inputView_->addSubview(courseButton_);

    textView_ = std::make_shared<kit::TextView>(kit::Rect{
        kComposerTextInset, kComposerTextTop, width - 2 * kComposerTextInset, panel - kComposerTextTop - kComposerTextBottom});
    textView_->layer().setBorderWidth(0.5);
    textView_->layer().setBorderColor(kComposerBorderColor);
    textView_->setFont(graphics::Font::system(15));
    textView_->setTextColor(kComposerTextColor);
    textView_->setDelegate(me);
    inputView_->addSubview(textView_);

    // Where the first line of the text shows.
    const auto inset = textView_->textContainerInset();
    placeholderLabel_ = std::make_shared<kit::Label>(
        kit::Rect{inset.left, inset.top, textView_->frame().width(), kComposerPlaceholderHeight});
    placeholderLabel_->setFont(textView_->font());
    placeholderLabel_->setTextColor(kComposerPlaceholderColor);
    textView_->addSubview(placeholderLabel_);

    emojiView_ = LumoCommentEmojiView::init();
    emojiView_->setBackgroundColor(kComposerEmojiColor);
    // The expressions and both strips start at the lower edge of the input area. They come into
    // view when the layout makes this view taller than that area, and they stay hidden until their
    // scene is chosen.
    UIViewFrame::setY(*emojiView_, panel);
    emojiView_->setHidden(true);
    emojiView_->setDelegate(me);
    addSubview(emojiView_);

    auto makeStrip = [&](long limit, const std::shared_ptr<LumoPhotoCountButton>& badge) {
        auto strip = LumoCirclesSelectedImageView::initWithSize({width, kStripHeight});
        strip->setBackgroundColor(kComposerStripColor);
        strip->setLimiteCount(limit);
        // Each strip gets a list of its own from the start, so the picture and course choices
        // never share items.
        strip->setAssetsArray(std::make_shared<LumoCirclesSelectedImageView::Items>());
        UIViewFrame::setY(*strip, panel);
        strip->setHidden(true);
        strip->setDelegate(me);
        std::weak_ptr<LumoCirclesSelectedImageView> weakStrip = strip;
        std::weak_ptr<LumoPhotoCountButton> weakBadge = badge;
        // Both pointers are weak because the strip keeps this block: a strong pointer to itself
        // would hold it in memory for good. The badge is recounted from the list rather than
        // lowered by one, so it cannot drift from what the strip holds.
        strip->setDelectBlock([weakStrip, weakBadge] {
            const auto owner = weakStrip.lock();
            const auto button = weakBadge.lock();
            if (owner && button)
                button->setCountString(std::to_string(owner->assetsArray() ? owner->assetsArray()->size() : 0));
        });
        addSubview(strip);
        return strip;
    };
    selectImageView_ = makeStrip(kPictureLimit, photoCountButton_);
    courseImageView_ = makeStrip(kCourseLimit, courseButton_);

    anonymityButton_ = std::make_shared<kit::Button>(kit::Rect{0, 0, kComposerAnonymityWidth, kComposerAnonymityHeight});
    anonymityButton_->setImage(LumoBundleImage::named("anonymous"), kit::ControlStates::Normal);
    anonymityButton_->setImage(LumoBundleImage::named("anonymous_pressed"), kit::ControlStates::Selected);
    UIViewFrame::setPosition(*anonymityButton_, {width - kComposerAnonymityRight, courseButton_->center().y}, {1, 0.5});
    anonymityButton_->addAction(kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(std::weak_ptr<LumoCommentInputView>(me), [this](kit::Control&) { clickAnonymityButton(); }),
        this);
    // Unlike the tool buttons, this one is added to the view itself and not to `inputView_`. The
    // loops that clear the selection of the buttons in `inputView_` therefore leave it alone, and
    // the anonymous mark survives a change of tool or a return to typing.
    addSubview(anonymityButton_);

    auto& center = foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<LumoCommentInputView> weak = me;
    // The block holds the panel weakly, so being registered does not keep the panel alive. The
    // token is stored for the destructor.
    observers_.push_back(center.addObserver(
        kRemoveSelectImageNotification,
        [weak](const foundation::Notification&) {
            if (auto view = weak.lock())
                view->removeSelectImages();
        },
        {}, this));
    observers_.push_back(center.addObserver(
        kRefreshCollectionViewNotification,
        [weak](const foundation::Notification& notification) {
            if (auto view = weak.lock())
                view->refreshCourses(notification);
        },
        {}, this));
}

void LumoCommentInputView::applyTargetType(unsigned long targetType)
{
    // Everything optional starts switched off and each case turns on what its type allows: type 8
    // gets anonymity, pictures and courses, type 10 the first two, type 9 pictures alone. An
    // unlisted type keeps the default title and takes text only.
    commentTargetType_ = targetType;
    const char* title = "资料观点";
    bool anonymity = false;
    bool pictures = false;
    bool courses = false;
    switch (targetType) {
    case 1:
        title = "课程观点";
        break;
    case 5:
        title = "关卡讨论";
        break;
    case 8:
        title = "话题评论";
        anonymity = true;
        pictures = true;
        courses = true;
        break;
    case 9:
        title = "留言评论";
        pictures = true;
        break;
    case 10:
        title = "投票评论";
        anonymity = true;
        pictures = true;
        break;
    default:
        break;
    }
    titleLabel_->setText(LumoLocalizedString::localized(title));
    // The type and the configuration must both agree before the anonymity button shows. For type 8
    // with the flag "N" it stays hidden; for type 1 it is hidden whatever the flag says.
    anonymityButton_->setHidden(!anonymity || anonymousFlag() == "N");
    photoCountButton_->setHidden(!pictures);
    courseButton_->setHidden(!courses);
}

// --- Properties ---------------------------------------------------------------------------------

void LumoCommentInputView::setCanReplyImg(bool canReplyImg)
{
    // False hides both attachment buttons whatever the target type allowed. True only stores the
    // value and shows nothing, so the buttons keep the state that `applyTargetType` gave them.
    canReplyImg_ = canReplyImg;
    if (canReplyImg)
        return;
    photoCountButton_->setHidden(true);
    courseButton_->setHidden(true);
}

void LumoCommentInputView::setPlaceholderString(std::string_view placeholder)
{
    placeholderString_ = std::string(placeholder);
    placeholderLabel_->setText(placeholderString_);
    placeholderLabel_->setHidden(!textView_->text().empty());
}

// Anonymity is open by default: a missing configuration or attribute reads as "Y", and only an
// exact "N" makes the caller hide the button.
std::string LumoCommentInputView::anonymousFlag()
{
    const auto flag = moduleAttribute(kCommunityPageCode, kAllowAnonymousFlag);
    return flag.empty() ? std::string("Y") : flag.str();
}

long LumoCommentInputView::maximumLength(unsigned long targetType, bool isReply)
{
    const char* code = lengthCodeOfTargetType(targetType);
    if (!code)
        return kDefaultMaximumLength;
    // Comments and replies have separate limits under the same module code, so `isReply` picks the
    // attribute and not the code.
    const auto value = moduleAttribute(code, isReply ? kCommentReplyMaxLength : kCommentMaxLength);
    // A missing attribute, and one that is not a number, leave the length open.
    if (value.empty() || !foundation::isNumberText(value.str()))
        return kDefaultMaximumLength;
    return static_cast<long>(foundation::integerValueOf(value.str()));
}

// Drops both halves of the rate limit record, the time and the text. The next send then finds no
// earlier text to match and is measured against the limit for other texts.
void LumoCommentInputView::forgetLastSend()
{
    LumoUserDefaults::removeObjectForKey(kPostCommentTimeKey);
    LumoUserDefaults::removeObjectForKey(kPostCommentLastContentKey);
}

std::size_t LumoCommentInputView::uploadsRunning() const { return pendingSend_ ? pendingSend_->running : 0; }

// --- Scenes -------------------------------------------------------------------------------------

void LumoCommentInputView::resetInputViewWithKeyboardHeight(double height, double duration, std::function<void()> complete)
{
    // A rising keyboard means typing, with two exceptions. An open expression panel keeps its
    // scene, and during `endInputEditing` the short return of the focus must not turn Closed back
    // into Typing.
    if (height > 0 && scene_ != Expressions && !endingEditing_)
        scene_ = Typing;
    const double panel = composerPanelHeight();
    double panelHeight = panel;
    // Only Typing adds the keyboard height; the other open scenes add the height of what takes its
    // place. With an input area of 200, a keyboard of 300 and a parent of 800, Typing gives a
    // height of 500 and a top of 300.
    switch (scene_) {
    case Typing:
        panelHeight = panel + height;
        break;
    case Closed:
        panelHeight = 0;
        break;
    case Expressions:
        panelHeight = panel + emojiView_->frame().height();
        break;
    case Pictures:
    case CourseLinks:
        panelHeight = panel + kStripHeight;
        break;
    default:
        break;
    }
    emojiView_->setHidden(scene_ != Expressions);
    selectImageView_->setHidden(scene_ != Pictures);
    courseImageView_->setHidden(scene_ != CourseLinks);
    // Over a rising keyboard the text view takes the focus (not while the keyboard goes).
    if (scene_ == Typing && height > 0 && !textView_->isFirstResponder())
        textView_->becomeFirstResponder();

    // Zero is the one height that means the panel is down: it removes the mask and puts the top at
    // the parent's lower edge, whatever the scene. A negative height keeps the panel up without a
    // keyboard, which is how `clickToolButton` calls this.
    placeMask(height != 0);
    kit::View* parent = superview();
    const double parentHeight = parent ? parent->bounds().height() : kit::Screen::main().size().height;
    const double top = height != 0 ? parentHeight - panelHeight : parentHeight;
    std::weak_ptr<LumoCommentInputView> weak = self();
    // The weak pointer lets the panel go away before the animation block runs. `complete` is held
    // apart from it and is called when the animation ends, even if the panel no longer exists.
    kit::View::animate(
        duration, 0, kComposerKeyboardCurve,
        [weak, top, panelHeight, panel] {
            const auto me = weak.lock();
            if (!me)
                return;
            me->setFrame({me->frame().x(), top, me->frame().width(), panelHeight});
            UIViewFrame::setY(*me->emojiView_, panel);
            UIViewFrame::setY(*me->selectImageView_, panel);
        },
        [complete = std::move(complete)](bool) {
            if (complete)
                complete();
        });
}

void LumoCommentInputView::placeMask(bool shown)
{
    kit::View* parent = superview();
    if (!parent)
        return;
    std::shared_ptr<kit::View> mask;
    // The mask is found by its tag among the parent's children and not through a field, so two
    // panels in one parent can share a single mask instead of darkening the screen twice.
    for (const auto& child : parent->subviews())
        if (child->tag() == kMaskTag)
            mask = child;
    if (!shown) {
        if (mask)
            mask->removeFromSuperview();
        return;
    }
    if (!mask) {
        mask = std::make_shared<kit::View>(kit::Screen::main().bounds());
        mask->setBackgroundColor(graphics::Color::black());
        mask->setAlpha(0.5);
        mask->setTag(kMaskTag);
    }
    // Just behind this panel, also when the other panel of the screen made it.
    parent->insertSubviewBelow(mask, this);
}

void LumoCommentInputView::clickToolButton(kit::Button& button, unsigned long scene)
{
    // Selecting the pressed button and clearing the rest in one pass keeps at most one tool
    // marked. The cancel and send buttons are in this loop too, which only leaves them unselected.
    for (const auto& child : inputView_->subviews())
        if (auto* other = dynamic_cast<kit::Button*>(child.get()))
            other->setSelected(other == &button);
    textView_->resignFirstResponder();
    scene_ = scene;
    // The scene must be set before this call, which reads it. The -1 says that the panel stays up
    // with no keyboard: for Pictures the height becomes the input area plus the strip, and the
    // mask stays.
    resetInputViewWithKeyboardHeight(-1, 0);
    // The host hears only of the expression button. Pictures and courses are handled in the panel,
    // and the host comes in later through the source sheet.
    if (scene == Expressions)
        if (auto host = delegate())
            host->commentInputViewDidClickButton(*this, button.tag());
}

void LumoCommentInputView::clickAnonymityButton()
{
    isAnonymous_ = !isAnonymous_;
    anonymityButton_->setSelected(isAnonymous_);
}

void LumoCommentInputView::endInputEditing()
{
    scene_ = Closed;
    // Taking the focus and giving it up again lets the keyboard go away through the host's
    // keyboard handling, also when the expressions or a strip showed in its place.
    endingEditing_ = true;
    // Taking the focus runs `textViewShouldBeginEditing`, and the keyboard events may lead to a
    // new layout. Both look at `endingEditing_`, so the flag has to be up before this line and may
    // fall only after the focus is gone.
    textView_->becomeFirstResponder();
    textView_->resignFirstResponder();
    if (const auto key = kit::Application::shared().keyWindow())
        key->endEditing(true);
    endingEditing_ = false;
    scene_ = Closed;
}

// --- Pictures and courses -----------------------------------------------------------------------

void LumoCommentInputView::pushToImagePickerView()
{
    // What the strip's add action opens depends on the current scene; in the other scenes nothing
    // happens.
    if (scene_ == Pictures) {
        auto picker = std::make_shared<LumoImagePickerController>();
        picker->setDelegate(self());
        picker->maximumNumberOfSelection = std::to_string(kPictureLimit);
        // The items already in the strip go along, so the picker knows what has been chosen
        // before.
        if (const auto& chosen = selectImageView_->assetsArray())
            for (const auto& item : *chosen)
                picker->selectedCountArray.emplace_back(item);
        // The picker is kept here until it reports back through the delegate method, which
        // compares it with this pointer.
        imagePickerController_ = picker;
        LumoImagePickerController::showInOwnWindow(picker);
    } else if (scene_ == CourseLinks) {
        showCourseSourceSheet();
    }
}

void LumoCommentInputView::showCourseSourceSheet()
{
    auto sheet = kit::AlertController::actionSheet("", LumoLocalizedString::localized("取消"), std::nullopt,
        {LumoLocalizedString::localized("从课程库选择"), LumoLocalizedString::localized("从我的收藏选择")});
    std::weak_ptr<LumoCommentInputView> weak = self();
    // The index follows the order of the titles above: 0 is the course library, 1 the favourites.
    // Reordering the titles means changing these branches as well; any other index does nothing.
    sheet->setCallback([weak](long index) {
        const auto me = weak.lock();
        const auto host = me ? me->delegate() : nullptr;
        if (!host)
            return;
        if (index == 0)
            host->searchCourseCommentInputView(*me);
        else if (index == 1)
            host->collectionCourseCommentInputView(*me);
    });
    sheet->show();
}

void LumoCommentInputView::imagePickerController(
    LumoImagePickerController& picker, const std::vector<std::shared_ptr<LumoAssets>>& assets, bool /*isSource*/)
{
    if (!selectImageView_->assetsArray())
        selectImageView_->setAssetsArray(std::make_shared<LumoCirclesSelectedImageView::Items>());
    // New pictures are added behind those already in the strip and do not replace them: two in the
    // strip and three new ones give a badge of "5".
    auto& items = *selectImageView_->assetsArray();
    for (const auto& asset : assets)
        items.push_back(asset);
    photoCountButton_->setCountString(std::to_string(items.size()));
    selectImageView_->collectionView()->reloadData();
    // Only the picker that is answering is released, so a late answer from an earlier one does not
    // drop a newer picker.
    if (imagePickerController_.get() == &picker)
        imagePickerController_.reset();
}

void LumoCommentInputView::removeSelectImages()
{
    // Pictures and courses are cleared together, badges included. The lists are emptied in place,
    // so whoever shares one of them sees it empty too.
    photoCountButton_->setCountString("0");
    courseButton_->setCountString("0");
    for (const auto& strip : {selectImageView_, courseImageView_}) {
        if (strip->assetsArray())
            strip->assetsArray()->clear();
        strip->collectionView()->reloadData();
    }
}

void LumoCommentInputView::refreshCourses(const foundation::Notification& notification)
{
    // The chosen courses travel as course dictionaries under `courseInfos` of the object.
    const foundation::Json& object = notification.object.value();
    // The notification's object comes first, and `userInfo` is tried only when the object lacks
    // the key. If the object has the key with something other than an array, `userInfo` is not
    // read and the result is empty.
    const foundation::Json* list = nullptr;
    if (object.is_object() && object.contains("courseInfos"))
        list = &object["courseInfos"];
    else if (notification.userInfo.is_object() && notification.userInfo.contains("courseInfos"))
        list = &notification.userInfo["courseInfos"];
    auto courses = std::make_shared<LumoCirclesSelectedImageView::Items>();
    if (list && list->is_array())
        for (const auto& entry : *list)
            if (entry.is_object())
                if (auto course = LumoCourseInfo::initWithDictionary(entry))
                    courses->push_back(std::move(course));
    // The list is replaced as a whole, so the sender must pass the complete choice. A notification
    // without courses empties the strip and sets the badge to "0".
    courseImageView_->setAssetsArray(courses);
    courseButton_->setCountString(std::to_string(courses->size()));
    courseImageView_->collectionView()->reloadData();
}

// --- Sending ------------------------------------------------------------------------------------

void LumoCommentInputView::clickCancelButton()
{
    endInputEditing();
    if (auto host = delegate())
        host->commentInputViewDidCancelEditing(*this, textView_->text());
}

void LumoCommentInputView::clickSendButton()
{
    // Editing ends before the checks, so a refused send closes the input as well. The text stays
    // in the text view and can be sent again.
    endInputEditing();
    const std::string text = textView_->text();

    const foundation::Value lastContent(LumoUserDefaults::dictionaryForKey(kPostCommentLastContentKey));
    const foundation::Value lastTime(LumoUserDefaults::dictionaryForKey(kPostCommentTimeKey));
    // Repeating the last text has a waiting time of its own. The comparison is exact, so one added
    // space already makes it another text.
    const auto* lastText = lastContent[kPostCommentLastContentEntry].text();
    const double limit = lastText && *lastText == text ? kSameTextLimitSeconds : kOtherTextLimitSeconds;
    const auto* time = lastTime[kPostCommentTimeEntry].date();
    // The rate check comes before the length checks: a text that is both too early and too short
    // gets only the message about speed.
    if (!LumoCommonMethod::isBeyondLimiteTime(limit, time ? std::optional<foundation::Date>(*time) : std::nullopt)) {
        showComposerToast(LumoLocalizedString::localized("你发的速度太快了,歇会吧!"));
        return;
    }

    // Length is counted in UTF-16 units, not in visible characters: "好😀" counts as 1 + 2 = 3.
    // Expression codes count with all their letters.
    const auto length = static_cast<long>(foundation::utf16Length(text));
    if (length < kMinimumLength) {
        showComposerToast(LumoLocalizedString::localizedFormat(
            "亲，写得太简单了。要写够%lu个字才能正常发表评论。", {std::to_string(kMinimumLength)}));
        return;
    }
    const long maximum = maximumLength(commentTargetType_, isReply_);
    if (length > maximum) {
        showComposerToast(LumoLocalizedString::localizedFormat("评论不能超过%lu个字", {std::to_string(maximum)}));
        return;
    }

    const auto& pictures = selectImageView_->assetsArray();
    if (pictures && !pictures->empty()) {
        uploadPictures(text, *pictures);
        return;
    }
    // No value tells the host that the comment has no pictures; the path with uploads passes a
    // list instead.
    handOver(text, std::nullopt);
}

// The list must not be empty. The hand-over happens when the last upload ends, so with no pictures
// it would never come and the progress display would stay; `clickSendButton` checks this first.
void LumoCommentInputView::uploadPictures(const std::string& text, const LumoCirclesSelectedImageView::Items& pictures)
{
    if (hud_)
        hud_->hide(false);
    hud_.reset();
    const auto windows = kit::Application::shared().windows();
    if (!windows.empty()) {
        hud_ = kit::ProgressHUD::showAddedTo(*windows.front(), true);
        hud_->setLabelText(LumoLocalizedString::localized("发布中..."));
        hud_->setMargin(kComposerHudMargin);
        hud_->setRemoveFromSuperViewOnHide(true);
    }

    // A new send replaces one still uploading: its pictures no longer count.
    for (const auto& upload : uploads_)
        if (upload)
            upload->cancel();
    uploads_.clear();
    auto send = std::make_shared<PendingSend>();
    send->text = text;
    send->addresses.resize(pictures.size());
    send->running = pictures.size();
    // The current send is stored before the first upload starts, because `uploadEnded` ignores an
    // answer whose send is not this one.
    pendingSend_ = send;

    std::weak_ptr<LumoCommentInputView> weak = self();
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        // An item that is not a picture asset still starts an upload, with an empty image.
        // Skipping it would leave `running` too high, and the send would never finish.
        graphics::Image image;
        if (const auto asset = std::dynamic_pointer_cast<LumoAssets>(pictures[index]))
            image = asset->photo.isNull() ? asset->originImage() : asset->photo;
        // Each callback keeps the send alive but holds the panel weakly. The index ties the answer
        // to its place in the strip, since answers can come in any order.
        uploads_.push_back(LumoCirclesRequestManager::UploadFileWithFile(
            image,
            [weak, send, index](const foundation::Json& answer) {
                if (const auto me = weak.lock())
                    me->uploadEnded(send, index, uploadedAddress(answer));
            },
            [weak, send, index](const net::Error&, bool) {
                if (const auto me = weak.lock())
                    me->uploadEnded(send, index, std::nullopt);
            }));
    }
    imgUrlArray_.clear();
}

// An answer that arrives without a usable address counts as a failed upload, just like a network
// error, so no comment goes out with a gap among its pictures.
std::optional<std::string> LumoCommentInputView::uploadedAddress(const foundation::Json& answer)
{
    const auto address = foundation::Value::fromJson(answer)["result"].textValue();
    if (address.empty())
        return std::nullopt;
    return address.str();
}

void LumoCommentInputView::uploadEnded(
    const std::shared_ptr<PendingSend>& send, std::size_t index, std::optional<std::string> address)
{
    // Answers of a replaced send and those that follow a failure stop here, so they can change
    // neither the counter of the current send nor its addresses.
    if (send != pendingSend_ || send->failed)
        return;
    --send->running;
    if (!address) {
        // Nothing is published: the other uploads of this send are of no use any more.
        send->failed = true;
        // The failure is marked before the others are cancelled: should a cancel call back at
        // once, that call returns at the check above and does not clear the list during this loop.
        send->running = 0;
        for (const auto& upload : uploads_)
            if (upload && !upload->isFinished())
                upload->cancel();
        uploads_.clear();
        pendingSend_.reset();
        if (hud_) {
            hud_->setLabelText(LumoLocalizedString::localized("发布失败，正在返回"));
            hud_->hide(true, kComposerFailureHideDelay);
        }
        return;
    }
    // With three pictures ending in the order 2, 0, 1, `running` goes 2, 1, 0 and the first two
    // answers return below. The third finds every place filled, because a missing address would
    // have ended the send earlier.
    send->addresses[index] = std::move(*address);
    if (send->running > 0)
        return;
    uploads_.clear();
    // The send is closed before the host is called, so `uploadsRunning` is already 0 if the host
    // asks for it during the hand-over.
    pendingSend_.reset();
    if (hud_)
        hud_->hide(true);
    imgUrlArray_.clear();
    for (auto& entry : send->addresses)
        imgUrlArray_.push_back(std::move(*entry));
    handOver(send->text, imgUrlArray_);
}

void LumoCommentInputView::handOver(const std::string& text, std::optional<std::vector<std::string>> addresses)
{
    // The send counts for the rate limit from the moment the host has it.
    LumoCommonMethod::setTimeCache(kPostCommentTimeEntry, kPostCommentTimeKey);
    // The text is stored next to the time so that the next send can tell a repeat from a new text.
    // Refused sends and failed uploads never get here and cost no waiting time.
    LumoUserDefaults::setDictionary({{kPostCommentLastContentEntry, foundation::Value(text)}}, kPostCommentLastContentKey);
    if (auto host = delegate())
        host->commentInputViewDidFinishEditing(*this, text, addresses);
}

// --- Text and drafts ----------------------------------------------------------------------------

void LumoCommentInputView::setText(std::string_view text)
{
    // Text set from code needs the explicit call below, so that the placeholder and the draft
    // follow it. A second report of the same text would do no harm, as `writeDraft` ignores an
    // unchanged one.
    textView_->setText(std::string(text));
    textDidChange();
}

void LumoCommentInputView::clickAddEmojiButton(kit::Button& /*button*/, const std::string& emojiText)
{
    // The expression is added at the end of the text, not at the cursor.
    setText(textView_->text() + emojiText);
}

void LumoCommentInputView::clickDelEmojiButton(kit::Button& /*button*/)
{
    if (textView_->text().empty())
        return;
    setText(LumoCommentEmojiView::delLastEmojiStringWithText(textView_->text()));
}

bool LumoCommentInputView::textViewShouldBeginEditing(kit::TextView& /*textView*/)
{
    // Tapping into the text switches from the expressions or a strip back to typing. While editing
    // is being ended the focus is taken only for a moment, and the scene has to stay Closed.
    if (!endingEditing_)
        scene_ = Typing;
    return true;
}

void LumoCommentInputView::textViewDidBeginEditing(kit::TextView& /*textView*/)
{
    // The keyboard takes the place of the expressions or the strip, so no tool may stay marked.
    for (const auto& child : inputView_->subviews())
        if (auto* button = dynamic_cast<kit::Button*>(child.get()))
            button->setSelected(false);
}

void LumoCommentInputView::textViewDidChange(kit::TextView& /*textView*/) { textDidChange(); }

void LumoCommentInputView::textDidChange()
{
    placeholderLabel_->setHidden(!textView_->text().empty());
    writeDraft(textView_->text());
}

void LumoCommentInputView::writeDraft(const std::string& text)
{
    // `cache_` holds the last text handled here and saves the database work when nothing changed.
    // It does not depend on the ids: the same text under another topic would not be written again.
    if (text == cache_)
        return;
    cache_ = text;
    auto& drafts = LumoCacheDatabase::shareInstance();
    const std::string table =
        isReply_ ? LumoDraftDatabase::kDateBaseReplyListName : LumoDraftDatabase::kDateBaseCommentsListName;
    const auto row = drafts.queryDateWithTableName(table, topicId_, commentId_);
    // A text of nothing but spaces counts as empty, so it is not stored and it removes an earlier
    // draft.
    if (NSStringFiltration::filtrationSpaceWithString(text).empty()) {
        // A text the user removed does not come back as a draft.
        if (row)
            drafts.deleteRowWithIdentifier(topicId_, table, commentId_);
        return;
    }
    // An existing row is changed in place, which keeps one draft for each topic and comment; a new
    // row is made only when the lookup found none.
    if (row) {
        drafts.modifyDataWithTableName(table, "CONTENTTEXT", text, topicId_, commentId_);
        return;
    }
    const auto& userId = LoginResultInfo::sharedLoginResult()->userId;
    // A missing user id is stored as an empty text. `POSTS` and `REPLYINDEX` carry the two ids the
    // lookup above searches by, so they must be filled from the same fields.
    auto record = LumoDraftRecord::initWithDictionary(foundation::Json{
        {"USERID", userId.hasValue() ? userId.stringValue() : std::string()},
        {"CONTENTTEXT", text},
        {"TIMESTAMP", NSDateTimestamp::stringyyyyMMddHHmmssFromDate(foundation::Date::now())},
        {"POSTS", topicId_.str()},
        {"REPLYINDEX", commentId_.str()},
    });
    drafts.insertDateIsReply(isReply_, record);
}
