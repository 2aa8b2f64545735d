/*
 * Runs the screen on which a topic or a question is written and sent. viewDidLoad() builds the
 * fields, the tool row, the panels and the circle strip in that order, since later parts are
 * placed by the frames of earlier ones. Whatever covers the bottom is reduced to one number,
 * toolBottomGap_, from which placeBottomParts() lays out the rest. The pickers and the strip write
 * their results into members that the send reads. Sending is one chain of checks, picture uploads
 * and the post; attempt_ sorts out late upload answers and sending_ blocks a second send
 * meanwhile.
 */
#include "circles/posts/LumoCirclesPostSubjectViewController.h"

#include "circles/posts/LUmoCirclesPostDraft.h"

#include "foundations/circles/LumoCirclesPostSubjectButtonMaker.h"
#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "api/LumoSharedRequestForManageClass.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LumoCreatorInfo.h"
#include "foundations/course/search/LumoNewSearchViewController.h"
#include "media/pickers/LumoAssets.h"
#include "media/pickers/LumoPhotoCountButton.h"
#include "shell/LumoViewControllerMediator.h"
#include "storage/LumoUserDefaults.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "circles/posts/LumoCirclesCollectionCourseViewController.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/net/ImageLoader.h"

using foundation::Json;

namespace {

constexpr graphics::Color kTextColour = graphics::Color::white(0.2);
constexpr graphics::Color kHintColour = graphics::Color::white(0.8);
constexpr graphics::Color kToolBackground = graphics::Color::rgb(248, 249, 250);
constexpr graphics::Color kToolBorder = graphics::Color::rgb(211, 212, 213);
constexpr graphics::Color kPanelBackground = graphics::Color::rgb(249, 249, 249);
constexpr double kToolButtonSide = 20;
constexpr double kToolButtonGap = 20;
constexpr kit::Size kAnonymousSize{50, 25};
constexpr double kPictureTop = 5;
constexpr double kPictureRight = 5;
constexpr double kContentLeft = 8;
// Keys inside the stored dictionaries. postSubjectContent() uses them after a successful post and
// postConditionWhetherPass() looks them up before the next one, so both must keep to the same
// names.
constexpr const char* kPostLimiteTime = "postLimiteTime";
constexpr const char* kPostContentText = "postContentText";
constexpr const char* kPostTitleTextField = "postTitleTextField";
// attachCoursesJson() picks these by position: 0 goes with the course id, 1 with the title and 2
// with the icon. Reordering them would put values under the wrong keys.
constexpr const char* kCourseKeys[] = {"courseId", "title", "smallIcon"};

std::string localized(std::string_view key) { return LumoLocalizedString::localized(key); }

std::string countText(std::size_t count) { return std::to_string(count); }

} // namespace

std::shared_ptr<kit::Button> LumoCirclesPostSubjectViewController::postSubjectButton()
{
    return LumoCirclesPostSubjectButtonMaker::postSubjectButton();
}

std::shared_ptr<LumoCirclesPostSubjectViewController> LumoCirclesPostSubjectViewController::initWithArguments(
    const Json& arguments)
{
    auto screen = std::make_shared<LumoCirclesPostSubjectViewController>();
    const foundation::JsonReader reader(arguments);
    screen->viewType = static_cast<long>(reader["viewType"].integerValue());
    screen->enterType = static_cast<unsigned long>(reader["enterType"].integerValue());
    screen->groupId = reader["groupId"].number();
    // Held apart from groupId: viewDidLoad() copies it over groupId for enterType 2 and 3 and
    // leaves it unused for the other values.
    screen->groupId_ = reader["groupId_"].number();
    screen->groupStr = reader["groupStr"].stringValue();
    screen->publishType = reader["publishType"].integerValue();
    screen->categoryId = reader["categoryId"].number();
    screen->classId = reader["classId"].number();
    return screen;
}

// Gives the text under "result", or an empty string when that is something else, such as an object
// or a number. pictureUploaded() takes the empty string for a failed upload.
std::string LumoCirclesPostSubjectViewController::uploadedAddressWithAnswer(const Json& answer)
{
    const foundation::JsonReader result = foundation::JsonReader(answer)["result"];
    return result.isText() ? result.stringValue() : std::string();
}

LumoCirclesPostSubjectViewController::~LumoCirclesPostSubjectViewController()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    // These observers stay from viewDidLoad() to the end of the screen. The keyboard ones usually
    // went in viewWillDisappear() already, which empties their list; the second loop catches those
    // still registered.
    for (auto token : observers_)
        center.removeObserver(token);
    for (auto token : keyboardObservers_)
        center.removeObserver(token);
    cancelTransfers();
}

std::shared_ptr<LumoCirclesPostSubjectViewController> LumoCirclesPostSubjectViewController::self()
{
    return std::dynamic_pointer_cast<LumoCirclesPostSubjectViewController>(shared_from_this());
}

double LumoCirclesPostSubjectViewController::screenHeight() { return view()->bounds().height(); }

std::string LumoCirclesPostSubjectViewController::titleHint() const
{
    return localized(viewType == 1 ? "填写问答主题" : "请输入标题");
}

std::string LumoCirclesPostSubjectViewController::contentHint() const
{
    return localized(viewType == 1 ? "填写问答内容" : "填写话题内容");
}

// "N" hides the anonymous button, and other values show it. A question gives "N" without asking
// the configuration. For a topic, a missing configuration, a missing attribute and an empty one
// count as "Y", so the button goes away only when "N" is configured.
std::string LumoCirclesPostSubjectViewController::anonymousFlag() const
{
    if (viewType == 1)
        return "N";
    auto config = LumoConfig::sharedConfig().appConfig();
    const foundation::Text flag
        = config ? config->attributeStringValueWithFunctionCode(kTopicPageCode, kAnonymousAttribute) : foundation::Text();
    return flag.hasValue() && !flag.empty() ? flag.str() : "Y";
}

// --- Set-up ---------------------------------------------------------------------------------

void LumoCirclesPostSubjectViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    LUmoCirclesPostDraft::createPostDraft();
    memberAddedinfos = std::make_shared<Members>();
    // One list shared with the course strip. The strip takes removed items out of it and
    // setCourseBadge() refills it in place, so both sides go on looking at the same vector.
    courseStripItems_ = std::make_shared<LumoCirclesSelectedImageView::Items>();
    view()->setBackgroundColor(graphics::Color::white());

    const char* titles[] = {"发布话题", "发布问答", "编辑话题"};
    // viewType picks the title: 0 for a new topic, 1 for a question, 2 for editing a topic. A
    // value outside that range, say 5 or -1, falls back to the first title instead of reading past
    // the array.
    setTitle(localized(titles[viewType >= 0 && viewType <= 2 ? viewType : 0]));
    auto send = LumoBarButtonItem::initWithType(kSendItemType, localized("发送"));
    send->setDelegate(LumoBarButtonItem::DelegateRef(self()));
    sendItem_ = send;
    navigationItem().setRightBarButtonItem(sendItem_);

    buildTitleAndContent();
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    observers_.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
        kRefreshCollectionViewNotification,
        [weak](const foundation::Notification&) {
            if (auto screen = weak.lock())
                screen->refreshCollectionView();
        },
        {}, this));
    buildToolRow();
    buildPanels();

    // The circle must be settled before buildGroupStrip(), which passes groupId on to the strip,
    // where it is remembered and later ticked. With an enterType other than 1, 2 or 3 the groupId
    // from the arguments stands.
    if (enterType == 2 || enterType == 3) {
        groupId = groupId_;
    } else if (enterType == 1) {
        // The remembered circle is taken only when it carries both an id and a name.
        const foundation::Value remembered(LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kCirclePostGroup));
        if (!remembered["id"].isEmptyValue() && !remembered["name"].isEmptyValue())
            groupId = remembered["id"].numberValue();
    }
    buildGroupStrip();

    if (viewType == 1) {
        // For a question these parts are hidden, not left out. The layout code can go on using
        // their frames, and setButtonUnSelect() still finds the buttons at the positions it counts
        // on.
        invittesCountButton_->setHidden(true);
        courselinkCountButton_->setHidden(true);
        selectGroupView_->setHidden(true);
    }
    getPostDraftData();
}

void LumoCirclesPostSubjectViewController::buildTitleAndContent()
{
    const double width = view()->bounds().width();
    titleTextField_ = std::make_shared<kit::TextField>(kit::Rect{0, 0, width, kTitleHeight});
    titleTextField_->setFont(graphics::Font::system(16));
    titleTextField_->setTextColor(kTextColour);
    titleTextField_->setPlaceholder(titleHint());
    auto titleLabel = std::make_shared<kit::Label>(kit::Rect{0, 0, 50, kTitleHeight});
    titleLabel->setText(localized("标题"));
    titleLabel->setFont(graphics::Font::system(14));
    titleLabel->setTextAlignment(kit::TextAlignment::Center);
    titleTextField_->setLeftView(titleLabel, kit::TextFieldViewMode::Always);
    titleTextField_->setDelegate(self());
    view()->addSubview(titleTextField_);

    auto separator = std::make_shared<kit::View>(kit::Rect{0, kTitleHeight, width, 0.5});
    separator->setBackgroundColor(kHintColour);
    view()->addSubview(separator);

    const double contentTop = kTitleHeight + 0.5;
    const double pictureLeft = width - kPictureRight - LumoPostingSelectImageView::kSize.width;
    // The text ends 5 points left of the picture box. If the view were 375 wide and the box 70,
    // pictureLeft would be 375 - 5 - 70 = 300 and the text 300 - 5 - 8 = 287 wide. The height of
    // 200 is provisional: buildGroupStrip() stretches or shrinks it to the room above the strip.
    contentTextView_ = std::make_shared<kit::TextView>(
        kit::Rect{kContentLeft, contentTop, pictureLeft - 5 - kContentLeft, 200});
    contentTextView_->setFont(graphics::Font::system(15));
    contentTextView_->setTextColor(kTextColour);
    contentTextView_->setPlaceholder(contentHint());
    contentTextView_->setPlaceholderColor(kHintColour);
    contentTextView_->setDelegate(self());

    // The title line closes its keyboard on Return, through textFieldShouldReturn(). The content
    // field gets this bar with its own button above the keyboard instead, which ends in
    // returnKeyB().
    auto accessory = std::make_shared<kit::View>(kit::Rect{0, 0, width, kAccessoryHeight});
    accessory->setBackgroundColor(kToolBackground);
    auto done = std::make_shared<kit::Button>(kit::Rect{width - 60, 0, 60, kAccessoryHeight});
    done->setTitle(localized("完成"));
    done->setTitleColor(graphics::Color::rgb(21, 139, 224));
    // The button hangs in the view tree that the screen owns. A strong pointer in its action would
    // make a cycle and the screen would not be freed; the same goes for the other callbacks set up
    // here.
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    done->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto screen = weak.lock())
            screen->returnKeyB();
    });
    accessory->addSubview(done);
    customAccessoryView_ = accessory;
    contentTextView_->setInputAccessoryView(accessory);
    view()->addSubview(contentTextView_);

    postView_ = LumoPostingSelectImageView::initWithSize(LumoPostingSelectImageView::kSize);
    postView_->setFrame({{pictureLeft, kTitleHeight + kPictureTop}, LumoPostingSelectImageView::kSize});
    postView_->setDelegate(self());
    // The box reports the pictures that remain, not the one that went, so the upload list is
    // replaced as a whole and no index has to be matched.
    postView_->setPostImageViewRemoveImage([weak](const std::vector<LumoMediaObject>& remaining) {
        if (auto screen = weak.lock())
            screen->imagesUpload = remaining;
    });
    view()->addSubview(postView_);
    titleTextField_->becomeFirstResponder();
}

void LumoCirclesPostSubjectViewController::buildToolRow()
{
    const double width = view()->bounds().width();
    toolView_ = std::make_shared<kit::View>(kit::Rect{0, screenHeight() - kToolHeight, width, kToolHeight});
    toolView_->setBackgroundColor(kToolBackground);
    toolView_->layer().setBorderWidth(0.5);
    toolView_->layer().setBorderColor(kToolBorder);
    view()->addSubview(toolView_);

    const double y = (kToolHeight - kToolButtonSide) / 2;
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    // Turns a member function into a tap handler. The screen is locked for the length of the call,
    // so it cannot go away in the middle of the action, and a tap that comes after its end does
    // nothing.
    auto onTap = [weak](void (LumoCirclesPostSubjectViewController::*action)()) {
        return [weak, action](kit::Control&) {
            if (auto screen = weak.lock())
                ((*screen).*action)();
        };
    };
    // The order in which the buttons are added matters, because setButtonUnSelect() numbers them
    // by their position in the row: emoji 1, invitations 2, courses 3. A new button put between
    // them would shift those numbers, which showPanel() uses as well.
    emojiButton_ = std::make_shared<kit::Button>(kit::Rect{kToolButtonGap, y, kToolButtonSide, kToolButtonSide});
    emojiButton_->setImage(LumoBundleImage::named("expression"));
    emojiButton_->setImage(LumoBundleImage::named("expression_pressed"), kit::ControlStates::Selected);
    emojiButton_->addAction(kit::ControlEvent::TouchUpInside, onTap(&LumoCirclesPostSubjectViewController::showEmojiViewWithButton));
    toolView_->addSubview(emojiButton_);

    invittesCountButton_ = LumoPhotoCountButton::initWithSize({kToolButtonSide, kToolButtonSide}, "");
    invittesCountButton_->setFrame({emojiButton_->frame().maxX() + kToolButtonGap, y, kToolButtonSide, kToolButtonSide});
    invittesCountButton_->setImage(LumoBundleImage::named("ate"));
    invittesCountButton_->setImage(LumoBundleImage::named("ate_pressed"), kit::ControlStates::Selected);
    invittesCountButton_->addAction(kit::ControlEvent::TouchUpInside, onTap(&LumoCirclesPostSubjectViewController::inviteButtonAction));
    toolView_->addSubview(invittesCountButton_);

    courselinkCountButton_ = LumoPhotoCountButton::initWithSize({kToolButtonSide, kToolButtonSide}, "");
    courselinkCountButton_->setFrame(
        {invittesCountButton_->frame().maxX() + kToolButtonGap, y, kToolButtonSide, kToolButtonSide});
    courselinkCountButton_->setImage(LumoBundleImage::named("courselink"));
    courselinkCountButton_->setImage(LumoBundleImage::named("courselink_pressed"), kit::ControlStates::Selected);
    courselinkCountButton_->addAction(kit::ControlEvent::TouchUpInside, onTap(&LumoCirclesPostSubjectViewController::courselinkAction));
    toolView_->addSubview(courselinkCountButton_);

    // Measured from the right edge: in a view 375 wide it starts at 375 - 20 - 50 = 305. It has to
    // be added last, since setButtonUnSelect() leaves out the last subview to spare its selected
    // state.
    anonymousViewButton_ = std::make_shared<kit::Button>(kit::Rect{width - kToolButtonGap - kAnonymousSize.width,
        (kToolHeight - kAnonymousSize.height) / 2, kAnonymousSize.width, kAnonymousSize.height});
    anonymousViewButton_->setImage(LumoBundleImage::named("anonymous"));
    anonymousViewButton_->setImage(LumoBundleImage::named("anonymous_pressed"), kit::ControlStates::Selected);
    anonymousViewButton_->addAction(kit::ControlEvent::TouchUpInside, onTap(&LumoCirclesPostSubjectViewController::anonymousButton));
    anonymousViewButton_->setHidden(anonymousFlag() == "N");
    toolView_->addSubview(anonymousViewButton_);
}

void LumoCirclesPostSubjectViewController::buildPanels()
{
    const double width = view()->bounds().width();
    // The emoji, invitation and course panels share this place at the bottom and cover one
    // another. They start hidden, and showPanel() brings out one at a time.
    const kit::Rect panel{0, screenHeight() - kPanelHeight, width, kPanelHeight};
    emojiView_ = LumoCommentEmojiView::init();
    emojiView_->setFrame(panel);
    emojiView_->setBackgroundColor(kPanelBackground);
    emojiView_->setDelegate(self());
    emojiView_->setHidden(true);
    view()->addSubview(emojiView_);

    rebuildInviteePanel(nullptr);
    inviteeUserView_->setHidden(true);

    selectedCrouseImageView_ = LumoCirclesSelectedImageView::initWithSize(panel.size);
    selectedCrouseImageView_->setFrame(panel);
    selectedCrouseImageView_->setBackgroundColor(kPanelBackground);
    selectedCrouseImageView_->setDelegate(self());
    selectedCrouseImageView_->setLimiteCount(kMaxCourses);
    selectedCrouseImageView_->setAssetsArray(courseStripItems_);
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    selectedCrouseImageView_->setDelectBlock([weak] {
        auto screen = weak.lock();
        if (!screen)
            return;
        // The strip removed the course from its list: the attached courses follow it.
        CourseList remaining;
        for (const auto& item : *screen->courseStripItems_)
            if (auto course = std::dynamic_pointer_cast<LumoCourseInfo>(item))
                remaining.push_back(course);
        // Must come before setCourseBadge(), which refills the strip's list from courseInfos. The
        // other way round, the course just removed would come back.
        screen->courseInfos = std::move(remaining);
        screen->setCourseBadge();
        screen->selectedCrouseImageView_->collectionView()->reloadData();
    });
    selectedCrouseImageView_->setHidden(true);
    view()->addSubview(selectedCrouseImageView_);
}

void LumoCirclesPostSubjectViewController::buildGroupStrip()
{
    const double width = view()->bounds().width();
    selectGroupView_ = LumoCirclesGroupView::initWithSize({width, kGroupStripHeight}, groupId, publishType);
    // Set right after the strip has started its request, so that the remembered circle, announced
    // when the answer arrives, finds this screen as its delegate.
    selectGroupView_->setDelegate(self());
    double height = kGroupStripHeight;
    // In these cases there is no circle to choose, so the strip gets no height. placeBottomParts()
    // reads the height back from the frame on later passes, so a strip of height 0 stays that way
    // and the content field reaches down to the tool row.
    if (enterType == 2 || enterType == 3 || (enterType == 0 && viewType == 1))
        height = 0;
    selectGroupView_->setFrame({0, toolView_->frame().minY() - height, width, height});
    selectGroupView_->setHidden(height == 0);
    view()->addSubview(selectGroupView_);
    // The content field fills the space from its own top to the strip. The lower limit of 0
    // prevents a negative height when the parts below leave no room.
    contentTextView_->setFrame({contentTextView_->frame().origin,
        {contentTextView_->frame().width(), std::max(0.0, selectGroupView_->frame().minY() - contentTextView_->frame().minY())}});
}

void LumoCirclesPostSubjectViewController::getPostDraftData()
{
    // With several drafts each overwrites the one before, so the last one stands. With none, the
    // fields are left as they are.
    for (const auto& draft : LUmoCirclesPostDraft::getPostDraft()) {
        titleTextField_->setText(draft.title.str());
        contentTextView_->setText(draft.content.str());
    }
}

void LumoCirclesPostSubjectViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    auto& center = foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    // Registered on each appearance and removed in viewWillDisappear(). Left in place, they would
    // let a keyboard raised on a screen pushed on top of this one move the tool row here.
    keyboardObservers_.push_back(center.addObserver(kit::Keyboard::WillShowNotification,
        [weak](const foundation::Notification& notification) {
            auto screen = weak.lock();
            if (!screen)
                return;
            const auto info = kit::Keyboard::Info::from(notification);
            screen->moveToolRow(info.frameEnd.height(), info.duration);
        },
        {}, this));
    keyboardObservers_.push_back(center.addObserver(kit::Keyboard::WillHideNotification,
        [weak](const foundation::Notification& notification) {
            auto screen = weak.lock();
            // With scene at 3 the emoji panel has been opened, and showPanel() closes the keyboard
            // itself. Following that closing here would pull the row away from the panel it has to
            // stand on.
            if (!screen || screen->scene == 3)
                return;
            screen->moveToolRow(kToolHeight, kit::Keyboard::Info::from(notification).duration);
        },
        {}, this));
    // The keyboard that came up before the screen showed carries the tool row too.
    auto& keyboard = kit::Keyboard::shared();
    if (keyboard.isVisible() && scene != 3)
        moveToolRow(keyboard.frame().height());
}

void LumoCirclesPostSubjectViewController::viewWillDisappear(bool animated)
{
    kit::ViewController::viewWillDisappear(animated);
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (auto token : keyboardObservers_)
        center.removeObserver(token);
    keyboardObservers_.clear();
    // Runs when another screen is pushed as well as when this one is left. After a cleared choice
    // groupId has no value, so the entry that the strip removed from the settings is not written
    // again.
    if (groupId.hasValue())
        LumoCirclesGroupView::rememberCircle(groupId, publishType);
}

// The gap is stored and not just applied, because viewDidLayoutSubviews() places the parts again
// from it; otherwise the next layout pass would undo the move. A duration above 0 runs the placing
// as an animation, and 0 or less does it at once.
void LumoCirclesPostSubjectViewController::moveToolRow(double bottomGap, double duration)
{
    // The tool row, with the circle strip above it, rides on whatever covers the bottom.
    toolBottomGap_ = bottomGap;
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    auto place = [weak] {
        if (auto screen = weak.lock())
            screen->placeBottomParts();
    };
    if (duration > 0)
        kit::View::animate(duration, place);
    else
        place();
}

void LumoCirclesPostSubjectViewController::placeBottomParts()
{
    // A layout pass can come before buildToolRow() has run; then there is nothing to place. The
    // same holds for the strip further down, which is built last.
    if (!toolView_)
        return;
    const double height = screenHeight();
    const double width = view()->bounds().width();
    for (kit::View* panel : {static_cast<kit::View*>(emojiView_.get()), static_cast<kit::View*>(inviteeUserView_.get()),
             static_cast<kit::View*>(selectedCrouseImageView_.get())})
        if (panel)
            panel->setFrame({0, height - kPanelHeight, width, kPanelHeight});
    // Works upwards from the bottom edge. If the view were 667 high, the gap 216 and the row 44,
    // the row would start at 667 - 216 - 44 = 407, and a strip 80 high at 327. The content field
    // keeps its top and ends there.
    const double toolTop = height - toolBottomGap_ - kToolHeight;
    toolView_->setFrame({0, toolTop, width, kToolHeight});
    if (!selectGroupView_)
        return;
    const double stripHeight = selectGroupView_->frame().height();
    selectGroupView_->setFrame({0, toolTop - stripHeight, width, stripHeight});
    const double contentTop = contentTextView_->frame().minY();
    contentTextView_->setFrame({contentTextView_->frame().origin,
        {contentTextView_->frame().width(), std::max(0.0, toolTop - stripHeight - contentTop)}});
}

void LumoCirclesPostSubjectViewController::viewDidLayoutSubviews()
{
    kit::ViewController::viewDidLayoutSubviews();
    // The stored gap is used again, so after a change of the view's size the row still stands on
    // the keyboard or panel that was last reported.
    placeBottomParts();
}

// --- Tools ----------------------------------------------------------------------------------

void LumoCirclesPostSubjectViewController::setButtonUnSelect(long index)
{
    // Selects the button with the given number and unselects the other panel buttons. Numbers
    // start at 1, so 0 clears them all. With index 2 the positions 0, 1 and 2 are compared as 1, 2
    // and 3, and the invitation button alone is selected. The loop stops before the last subview,
    // because the anonymous button's state is a setting of the post and not the mark of an open
    // panel.
    const auto& subviews = toolView_->subviews();
    for (std::size_t position = 0; position + 1 < subviews.size(); ++position)
        if (auto* button = dynamic_cast<kit::Control*>(subviews[position].get()))
            button->setSelected(static_cast<long>(position) + 1 == index);
}

// The index is the button's number and the panel's too: 1 emoji, 2 invitations, 3 courses. The
// fields give up the focus first, so the keyboard leaves the place the panel needs. The row is
// moved last, so that the panel's height is the gap this method leaves behind.
void LumoCirclesPostSubjectViewController::showPanel(long index)
{
    setButtonUnSelect(index);
    view()->endEditing(true);
    contentTextView_->resignFirstResponder();
    titleTextField_->resignFirstResponder();
    emojiView_->setHidden(index != 1);
    inviteeUserView_->setHidden(index != 2);
    selectedCrouseImageView_->setHidden(index != 3);
    moveToolRow(kPanelHeight);
}

void LumoCirclesPostSubjectViewController::showEmojiViewWithButton()
{
    // Set before showPanel(), because that closes the keyboard, and the handler for the closing
    // looks at scene to decide whether the row may move.
    scene = 3;
    showPanel(1);
}

void LumoCirclesPostSubjectViewController::inviteButtonAction() { showPanel(2); }

void LumoCirclesPostSubjectViewController::courselinkAction() { showPanel(3); }

void LumoCirclesPostSubjectViewController::anonymousButton()
{
    anonymousViewButton_->setSelected(!anonymousViewButton_->isSelected());
    // This copy is what postSubjectContent() sends, as 1 or 0, so it has to change together with
    // the button.
    isAnonymous = anonymousViewButton_->isSelected();
}

void LumoCirclesPostSubjectViewController::hideSubView()
{
    view()->endEditing(true);
    // The emoji panel is opened by showEmojiViewWithButton() alone, which sets scene to 3. With
    // another value it has not been opened yet, and there is nothing to hide.
    if (scene == 3)
        emojiView_->setHidden(true);
    selectedCrouseImageView_->setHidden(true);
    inviteeUserView_->setHidden(true);
    moveToolRow(0);
}

void LumoCirclesPostSubjectViewController::returnKeyB()
{
    hideSubView();
    contentTextView_->resignFirstResponder();
}

bool LumoCirclesPostSubjectViewController::textFieldShouldBeginEditing(kit::TextField&)
{
    setButtonUnSelect(0);
    // Notes which field was edited last: 2 stands for the content, other values for the title. It
    // has to outlast the focus, because showPanel() closes both fields and the emoji tapped
    // afterwards still need a target.
    inputView = 0;
    return true;
}

bool LumoCirclesPostSubjectViewController::textFieldShouldReturn(kit::TextField& field)
{
    hideSubView();
    field.resignFirstResponder();
    return true;
}

bool LumoCirclesPostSubjectViewController::textViewShouldBeginEditing(kit::TextView&)
{
    setButtonUnSelect(0);
    inputView = 2;
    return true;
}

// --- Emoji ----------------------------------------------------------------------------------

std::string LumoCirclesPostSubjectViewController::emojiTargetText() const
{
    return inputView == 2 ? contentTextView_->text() : titleTextField_->text();
}

// The title line can hold its hint as real text in grey, so its colour is set with each change:
// grey for the hint, dark for the user's text. The content field shows its hint as a placeholder,
// which is why hintColour has no effect there.
void LumoCirclesPostSubjectViewController::emojiTargetSet(const std::string& text, bool hintColour)
{
    if (inputView == 2) {
        contentTextView_->setText(text);
        return;
    }
    titleTextField_->setText(text);
    titleTextField_->setTextColor(hintColour ? kHintColour : kTextColour);
}

void LumoCirclesPostSubjectViewController::clickAddEmojiButton(kit::Button&, const std::string& withEmojiText)
{
    const std::string hint = inputView == 2 ? contentHint() : titleHint();
    const std::string text = emojiTargetText();
    // Text equal to the hint counts as an empty field, so the emoji replaces it; otherwise it goes
    // at the end, whatever the cursor's position. "Hi" becomes "Hi" plus the emoji, while a title
    // line showing its hint becomes the emoji alone.
    emojiTargetSet(text == hint ? withEmojiText : text + withEmojiText, false);
}

void LumoCirclesPostSubjectViewController::clickDelEmojiButton(kit::Button&)
{
    const std::string hint = inputView == 2 ? contentHint() : titleHint();
    const std::string text = emojiTargetText();
    // The hint may be standing in the title line as text. Without this stop, a press on delete
    // would eat into the hint itself.
    if (text.empty() || text == hint)
        return;
    const std::string shorter = LumoCommentEmojiView::delLastEmojiStringWithText(text);
    if (inputView != 2 && shorter.empty()) {
        // resetTextFieldPlaceholder: the hint stands in the title line as grey text.
        emojiTargetSet(titleHint(), true);
        return;
    }
    emojiTargetSet(shorter, false);
}

// --- Invitations ----------------------------------------------------------------------------

void LumoCirclesPostSubjectViewController::LumoInviteeAddUserView(class LumoInviteeUserView&)
{
    // The friend screen is given the circle's id, so a circle must be chosen first. The second
    // check goes by the publish type that came with that circle: in a public one the user is told
    // that inviting is not available.
    if (groupId.isNothing()) {
        LumoCommonMethod::alertDisappearMessage(localized("请先选择圈子"));
        return;
    }
    if (publishType == static_cast<long long>(LumoDiscussGroupInfo::kPublishTypePublic)) {
        LumoCommonMethod::alertDisappearMessage(localized("本圈子在平台完全公开，暂时不可用此功能"));
        return;
    }
    friendVC_ = std::make_shared<LumoCirclesFriendViewController>();
    friendVC_->setDelegate(self());
    friendVC_->setGroupId(groupId);
    // Handing over the members already invited lets the new friend screen, made afresh on each
    // visit, start from the present choice.
    if (memberAddedinfos && !memberAddedinfos->empty())
        friendVC_->setMemberHaveAdds(memberAddedinfos);
    if (auto* navigation = navigationController())
        navigation->pushViewController(friendVC_, true);
}

void LumoCirclesPostSubjectViewController::circlesFriend(LumoCirclesFriendViewController&,
    const std::shared_ptr<Members>& memberCrieateInfos, const std::shared_ptr<Members>& memberHaveRemove)
{
    // The list that comes back is the whole choice, so the ids are rebuilt from it and not added
    // to. It must not be null, while the list of removed members may be. removeInfos, on the other
    // hand, grows over several visits.
    inviteeUserIds.clear();
    for (const auto& member : *memberCrieateInfos)
        inviteeUserIds.push_back(member->userId);
    memberAddedinfos = memberCrieateInfos;
    if (memberHaveRemove)
        for (const auto& member : *memberHaveRemove)
            removeInfos.push_back(member->userId);
    setMentionBadge(memberCrieateInfos->size());
    rebuildInviteePanel(memberAddedinfos);
}

void LumoCirclesPostSubjectViewController::LumoInviteeUserView(class LumoInviteeUserView&, const std::shared_ptr<Members>& infos)
{
    // The ids are gathered before anything is cleared. The panel was built with memberAddedinfos,
    // so the list passed in may be that very one, and clearing first would leave nothing to
    // gather.
    if (infos)
        for (const auto& member : *infos)
            removeInfos.push_back(member->userId);
    inviteeUserIds.clear();
    if (memberAddedinfos)
        memberAddedinfos->clear();
    setMentionBadge(0);
}

void LumoCirclesPostSubjectViewController::rebuildInviteePanel(const std::shared_ptr<Members>& members)
{
    // Visibility is read before the old panel goes, since its successor takes it over. The first
    // panel, made without members, is hidden; one made with a member list is shown; and one
    // without a list stays visible if the old one was.
    const bool shown = inviteeUserView_ && !inviteeUserView_->isHidden();
    if (inviteeUserView_)
        inviteeUserView_->removeFromSuperview();
    const double width = view()->bounds().width();
    inviteeUserView_ = LumoInviteeUserView::initWithSize({width, kPanelHeight}, members);
    inviteeUserView_->setFrame({0, screenHeight() - kPanelHeight, width, kPanelHeight});
    inviteeUserView_->setBackgroundColor(graphics::Color::white());
    inviteeUserView_->setDelegate(self());
    inviteeUserView_->setHidden(!shown && !members);
    view()->addSubview(inviteeUserView_);
}

void LumoCirclesPostSubjectViewController::setMentionBadge(std::size_t count) { invittesCountButton_->setCountString(countText(count)); }

// --- Courses --------------------------------------------------------------------------------

void LumoCirclesPostSubjectViewController::setCourseBadge()
{
    // courseInfos is the leading list and the strip's items follow it. assign() refills the
    // existing vector, so other holders of the shared pointer see the change. With three courses
    // attached the badge reads "3".
    courseStripItems_->assign(courseInfos.begin(), courseInfos.end());
    courselinkCountButton_->setCountString(countText(courseStripItems_->size()));
}

void LumoCirclesPostSubjectViewController::refreshCollectionView()
{
    setCourseBadge();
    selectedCrouseImageView_->setAssetsArray(courseStripItems_);
    selectedCrouseImageView_->collectionView()->reloadData();
}

void LumoCirclesPostSubjectViewController::pushToImagePickerView()
{
    // Offers sources of courses, whatever the method's name suggests: index 0 is the course
    // library, index 1 the user's favourites. The choice arrives in
    // actionSheetClickedButtonAtIndex(), which relies on that order.
    actionSheet_ = kit::AlertController::actionSheet(
        "", localized("取消"), std::nullopt, {localized("从课程库选择"), localized("从我的收藏选择")});
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    actionSheet_->setCallback([weak](long index) {
        if (auto screen = weak.lock())
            screen->actionSheetClickedButtonAtIndex(index);
    });
    actionSheet_->show();
}

void LumoCirclesPostSubjectViewController::actionSheetClickedButtonAtIndex(long index)
{
    auto* navigation = navigationController();
    if (index == 0 && navigation) {
        auto search = std::make_shared<LumoNewSearchViewController>();
        search->cellCourseType = 1;
        // Both lists are copied, so adding or removing entries in the search screen does not
        // change them here. The courses inside are shared pointers, so the course objects
        // themselves are the same.
        search->infos = std::make_shared<CourseList>(courseInfos);
        search->infosRemove = std::make_shared<CourseList>(courseInfosRemove);
        search->coursesType = 1;
        navigation->pushViewController(search, true);
    } else if (index == 1 && navigation) {
        // The mediator takes its arguments as JSON, so the courses are first written out as plain
        // values. The real objects follow below, once the picker exists.
        Json infos = Json::array();
        for (const auto& course : courseInfos)
            infos.push_back({{"courseId", course->courseId.toJson()}, {"title", course->title.str()},
                {"smallIcon", course->smallIcon.str()}});
        auto made = LumoViewControllerMediator::shareInstance().mediator_viewControllerForCourseCollectionViewWithInfos(
            {{"infos", infos}, {"intSelectCount", static_cast<long long>(courseInfos.size())}});
        // The mediator returns a general controller. The course list and the callback are set only
        // on a picker of the expected type, but whatever was made is pushed.
        if (auto picker = std::dynamic_pointer_cast<LumoCirclesCollectionCourseViewController>(made)) {
            // The picker works on the attached courses themselves.
            picker->infos = std::make_shared<CourseList>(courseInfos);
            std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
            picker->infoDataCallBlock = [weak](const CourseList& chosen, const CourseList& removed) {
                auto screen = weak.lock();
                if (!screen)
                    return;
                // Both lists are taken over before the refresh, because refreshCollectionView()
                // computes the badge and the strip from courseInfos.
                screen->courseInfos = chosen;
                screen->courseInfosRemove = removed;
                screen->refreshCollectionView();
            };
        }
        if (made)
            navigation->pushViewController(made, true);
    }
    selectedCrouseImageView_->setAssetsArray(courseStripItems_);
}

// --- Pictures -------------------------------------------------------------------------------

void LumoCirclesPostSubjectViewController::didClickPostSelectImageView(LumoPostingSelectImageView&, kit::Button&)
{
    hideSubView();
    imagePickerController_ = std::make_shared<LumoImagePickerController>();
    imagePickerController_->setDelegate(self());
    imagePickerController_->maximumNumberOfSelection = std::to_string(kMaxPictures);
    // The picker gets one entry for each picture already attached, so three attached pictures give
    // three entries. The maximum above is the limit for the whole post and is not reduced by that
    // count.
    imagePickerController_->selectedCountArray.assign(imagesUpload.size(), foundation::Value(true));
    LumoImagePickerController::showInOwnWindow(imagePickerController_);
}

void LumoCirclesPostSubjectViewController::imagePickerController(
    LumoImagePickerController&, const std::vector<std::shared_ptr<LumoAssets>>& assets, bool)
{
    // The pictures for the box and those for the upload are collected in the same pass, so an
    // asset without a photo is missing from both and their order agrees. The box is given the new
    // pictures, whereas imagesUpload goes on growing behind the earlier ones.
    std::vector<LumoPhotoBrowserPhoto::PhotoObject> picked;
    for (const auto& asset : assets) {
        if (!asset || asset->photo.isNull())
            continue;
        picked.emplace_back(asset);
        imagesUpload.emplace_back(asset->photo);
    }
    if (!picked.empty())
        postView_->changeLayoutWithImages(picked);
}

// --- Circle choice --------------------------------------------------------------------------

void LumoCirclesPostSubjectViewController::circlesGroupViewWithClick(
    LumoCirclesGroupView&, const std::shared_ptr<LumoDiscussGroupInfo>& info)
{
    // The edit screen keeps the topic's own circle: the remembered one only fills an empty choice.
    if (viewType == 2 && groupId.hasValue())
        return;
    if (info) {
        groupId = info->groupId;
        publishType = static_cast<long long>(info->publishType);
    } else {
        // A cleared choice becomes an empty number and not 0. The check before sending asks
        // isNothing(), and a 0 would pass there as a chosen circle.
        groupId = foundation::Number();
        publishType = 0;
    }
    // The invitees were picked for the former circle, so for this enterType they go when the
    // choice changes. The ids, the panel and the badge are reset together, or the post would name
    // people the screen no longer shows. The circle announced after loading takes this path too.
    if (enterType == 1) {
        if (memberAddedinfos)
            memberAddedinfos->clear();
        inviteeUserIds.clear();
        inviteeUserView_->setInvitees(nullptr);
        setMentionBadge(0);
    }
}

void LumoCirclesPostSubjectViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kSendItemType)
        postSubjectWithItem();
}

void LumoCirclesPostSubjectViewController::clickBackBarButtonItem(kit::Button&)
{
    view()->endEditing(true);
    // Leaving a new topic stores its texts as a draft, which getPostDraftData() puts back when the
    // screen opens again. Questions and edited topics do not store one.
    if (viewType == 0)
        LUmoCirclesPostDraft::setCirclesPostDraftWithTitle(titleTextField_->text(), contentTextView_->text());
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// --- Sending --------------------------------------------------------------------------------

std::string LumoCirclesPostSubjectViewController::titleText() const
{
    // After the last emoji of a title is deleted, the hint stands in the line as real text. It
    // counts as no title here, both for the checks and for the post.
    const std::string& text = titleTextField_->text();
    return text == titleHint() ? std::string() : text;
}

bool LumoCirclesPostSubjectViewController::postConditionWhetherPass()
{
    // Comes before the checks, so the keyboard and the panels are closed after a refused send too.
    hideSubView();
    const std::string title = titleText();
    const std::string content = contentTextView_->text() == contentHint() ? std::string() : contentTextView_->text();
    // Lengths are counted in UTF-16 units. A common Chinese character counts as one, but an emoji
    // outside the basic plane counts as two, so two of those and one letter make 2 + 2 + 1 = 5,
    // which is enough for a title.
    const auto titleLength = foundation::utf16Length(title);
    const auto contentLength = foundation::utf16Length(content);
    auto refuse = [](const std::string& text) {
        LumoCommonMethod::alertDisappearMessage(text);
        return false;
    };
    if (viewType == 1 && title.empty())
        return refuse(localized("问答标题不能为空"));
    // The minimum lengths apply to filled fields, since a topic may do without its title or its
    // content, though not both. The limits themselves pass: titles of 5 and 50 units are accepted,
    // 4 and 51 are refused. The content needs 15 units and has no upper limit here.
    if (!title.empty() && titleLength < 5)
        return refuse(LumoLocalizedString::localizedFormat("标题最少要输入%d个字哦", {"5"}));
    if (titleLength > 50)
        return refuse(LumoLocalizedString::localizedFormat("标题最多只能输入%d个字哦", {"50"}));
    if (!content.empty() && contentLength < 15)
        return refuse(LumoLocalizedString::localizedFormat("内容最少要输入%d个字哦", {"15"}));
    if (title.empty() && content.empty())
        return refuse(localized("标题和内容不能同时为空"));
    if (enterType == 1 || enterType == 3) {
        const foundation::Value last(LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kPostCommentLastContent));
        const foundation::Value times(LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kPostCommentTime));
        const auto* lastContent = last[kPostContentText].text();
        const auto* lastTitle = last[kPostTitleTextField].text();
        // The raw field texts are compared, because postSubjectContent() stores them raw. Both
        // have to match for the post to count as a repeat, so a changed title alone makes it a
        // different text.
        const bool same = lastContent && lastTitle && *lastContent == contentTextView_->text()
            && *lastTitle == titleTextField_->text();
        const auto* time = times[kPostLimiteTime].date();
        // A repeated text and a new one have their own waiting times. Without a stored time, as
        // before the first post, there is nothing to wait for and the check passes.
        if (time && !LumoCommonMethod::isBeyondLimiteTime(same ? kSameTextLimit : kOtherTextLimit, *time))
            return refuse(localized("你发的速度太快了,歇会吧!"));
    }
    // A question is sent to a class and not to a circle, so this check is for new and edited
    // topics.
    if ((viewType == 0 || viewType == 2) && groupId.isNothing())
        return refuse(localized("请先选择圈子"));
    return true;
}

void LumoCirclesPostSubjectViewController::showSendingOverlay()
{
    auto* navigation = navigationController();
    // The navigation controller's view is preferred because it takes in the navigation bar, so the
    // overlay lies over the whole screen. Without one, the screen's own view has to do.
    kit::View& host = navigation ? *navigation->view() : *view();
    hud_ = kit::ProgressHUD::showAddedTo(host, true);
    hud_->setLabelText(localized("发布中..."));
    hud_->setMargin(5);
    hud_->setRemoveFromSuperViewOnHide(true);
}

void LumoCirclesPostSubjectViewController::endSendAfter(double delay)
{
    auto self = this->self();
    // The overlay is captured strongly and the screen weakly, so the overlay is hidden even if the
    // screen has gone by then. sending_ is released in the same step; until then a tap on send is
    // ignored, although the send has already failed.
    foundation::DispatchQueue::main().asyncAfter(delay, [weak = std::weak_ptr(self), hud = hud_] {
        if (hud)
            hud->hide(true);
        if (auto screen = weak.lock())
            screen->sending_ = false;
    });
}

void LumoCirclesPostSubjectViewController::cancelTransfers()
{
    for (auto& transfer : transfers_)
        if (transfer)
            transfer->cancel();
    transfers_.clear();
}

void LumoCirclesPostSubjectViewController::postSubjectWithItem()
{
    // sending_ is asked first, so a second tap during a send neither closes panels nor shows a
    // message.
    if (sending_ || !postConditionWhetherPass())
        return;
    sending_ = true;
    showSendingOverlay();
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    // The post is handed over as a callback, because it needs the addresses of the uploaded
    // pictures. If an upload fails, the callback is not run and nothing is posted.
    uploadPictures([weak] {
        if (auto screen = weak.lock())
            screen->postSubjectContent();
    });
}

void LumoCirclesPostSubjectViewController::uploadPictures(std::function<void()> done)
{
    cancelTransfers();
    imgUrlArray.clear();
    // Opens a new attempt. The number travels with each callback, and an answer that carries an
    // older number is ignored.
    const std::uint64_t attempt = ++attempt_;
    // One empty slot per picture, so an answer can be put at its picture's index in whatever order
    // the uploads finish.
    uploaded_.assign(imagesUpload.size(), std::nullopt);
    if (imagesUpload.empty()) {
        done();
        return;
    }
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    for (std::size_t index = 0; index < imagesUpload.size(); ++index) {
        const auto& item = imagesUpload[index];
        // An entry is either a picture in memory, which is uploaded directly, or the address of a
        // posted one, which has to be loaded first. An entry with no usable address fails the
        // whole attempt, so the loop ends there.
        if (const auto* image = std::get_if<graphics::Image>(&item)) {
            uploadPicture(index, *image, attempt, done);
            continue;
        }
        const auto* address = std::get_if<std::string>(&item);
        if (!address || address->empty()) {
            pictureFailed(attempt);
            return;
        }
        // A posted picture: its picture is loaded (from the cache when it is there) and uploaded
        // again; without a picture nothing empty is sent.
        net::ImageLoader::shared().load(LumoCommonMethod::sourceUrlWithString(foundation::Value(*address)), {},
            [weak, index, attempt, done](const net::ImageLoadResult& result) {
                auto screen = weak.lock();
                // The load is not among transfers_, so cancelTransfers() cannot reach it.
                // Comparing the numbers is what keeps a picture of a dropped attempt from being
                // uploaded.
                if (!screen || screen->attempt_ != attempt)
                    return;
                if (result.image.isNull()) {
                    screen->pictureFailed(attempt);
                    return;
                }
                screen->uploadPicture(index, result.image, attempt, done);
            });
    }
}

void LumoCirclesPostSubjectViewController::uploadPicture(
    std::size_t index, const graphics::Image& image, std::uint64_t attempt, const std::function<void()>& done)
{
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    // The transfer is kept so that cancelTransfers() can stop it when the attempt fails or the
    // screen goes. The index tells the answer which slot is its own.
    keep(LumoCirclesRequestManager::UploadFileWithFile(
        image,
        [weak, index, attempt, done](const Json& answer) {
            if (auto screen = weak.lock())
                screen->pictureUploaded(index, attempt, answer, done);
        },
        [weak, attempt](const net::Error&, bool) {
            if (auto screen = weak.lock())
                screen->pictureFailed(attempt);
        }));
}

void LumoCirclesPostSubjectViewController::pictureUploaded(
    std::size_t index, std::uint64_t attempt, const Json& answer, const std::function<void()>& done)
{
    // The number is checked before the slot is written, as uploaded_ may by now belong to a later
    // attempt with other pictures.
    if (attempt != attempt_ || index >= uploaded_.size())
        return;
    const std::string address = uploadedAddressWithAnswer(answer);
    if (address.empty()) {
        // An answer without an address is no upload: nothing empty goes into the post.
        pictureFailed(attempt);
        return;
    }
    uploaded_[index] = address;
    // An empty slot means that an upload is still under way. With three pictures answered in the
    // order 2, 0, 1, the first two answers stop here and the third goes on. The addresses are then
    // collected by index, so the post has the pictures in the order 0, 1, 2.
    for (const auto& picture : uploaded_)
        if (!picture)
            return;
    imgUrlArray.clear();
    for (const auto& picture : uploaded_)
        imgUrlArray.push_back(*picture);
    done();
}

void LumoCirclesPostSubjectViewController::pictureFailed(std::uint64_t attempt)
{
    if (attempt != attempt_)
        return;
    // The rest of this attempt is dropped, so a later send starts clean.
    ++attempt_;
    // The number has gone up before the cancelling. Should a cancelled transfer report a failure,
    // it no longer matches, and the send is not ended a second time.
    cancelTransfers();
    endSendAfter(kFailureHideDelay);
}

Json LumoCirclesPostSubjectViewController::attachCoursesJson() const
{
    Json courses = Json::array();
    for (const auto& course : courseInfos)
        courses.push_back({{kCourseKeys[0], course->courseId.toJson()}, {kCourseKeys[1], course->title.str()},
            {kCourseKeys[2], course->smallIcon.str()}});
    return courses;
}

Json LumoCirclesPostSubjectViewController::numbersJson(const std::vector<foundation::Number>& numbers) const
{
    Json list = Json::array();
    // Numbers without a value are left out, so the list can be shorter than the one passed in.
    for (const auto& number : numbers)
        if (number.hasValue())
            list.push_back(number.toJson());
    return list;
}

Json LumoCirclesPostSubjectViewController::addressesJson() const
{
    Json list = Json::array();
    for (const auto& address : imgUrlArray)
        list.push_back(address);
    return list;
}

void LumoCirclesPostSubjectViewController::postSubjectContent()
{
    std::weak_ptr<LumoCirclesPostSubjectViewController> weak = self();
    // Used by both kinds of post. The texts, pictures and choices stay as they are, so the user
    // can send again after the delay; the pictures are uploaded anew then, since uploadPictures()
    // clears the addresses.
    auto failed = [weak](const net::Error&, bool) {
        if (auto screen = weak.lock())
            screen->endSendAfter(kFailureHideDelay);
    };
    // A question goes out with the class, the title, the content and the pictures alone.
    // Anonymity, invitees and courses belong to topics, and so do the stored time, the last texts
    // and the clearing of the draft further down.
    if (viewType == 1) {
        keep(LumoSharedRequestForManageClass::postManageClassInterlocutionQuestionWithClassId(
            foundation::Value(classId), titleText(), contentTextView_->text(), foundation::Value::fromJson(addressesJson()),
            [weak](const Json&) {
                auto screen = weak.lock();
                if (!screen)
                    return;
                if (screen->hud_) {
                    // The send is done: the message shows without the spinner.
                    screen->hud_->setMode(kit::ProgressHUD::Mode::Text);
                    screen->hud_->setLabelText(localized("发布成功，正在返回"));
                }
                // The screen is held strongly until this step has run, so that the overlay can be
                // hidden and the screen popped. sending_ stays set meanwhile, which keeps the same
                // question from being sent again while the success message shows.
                foundation::DispatchQueue::main().asyncAfter(kSuccessPopDelay, [screen] {
                    if (screen->hud_)
                        screen->hud_->hide(true);
                    screen->sending_ = false;
                    if (auto* navigation = screen->navigationController())
                        navigation->popViewController(true);
                });
            },
            failed));
        return;
    }
    // A missing category is sent as 0, and the member keeps that value for later sends.
    if (categoryId.isNothing())
        categoryId = foundation::Number(0);
    // The text is taken without the hint. An empty title is passed on as a Text without a value,
    // which is different from an empty text.
    const std::string title = titleText();
    keep(LumoCirclesRequestManager::postGroupPostSubjectWithDisGrpId(foundation::Value(groupId),
        title.empty() ? foundation::Text() : foundation::Text(title), contentTextView_->text(), foundation::Value(categoryId),
        foundation::Value::fromJson(addressesJson()), isAnonymous ? 1 : 0, foundation::Value::fromJson(numbersJson(inviteeUserIds)),
        foundation::Value::fromJson(attachCoursesJson()),
        [weak](const Json&) {
            auto screen = weak.lock();
            if (!screen)
                return;
            if (screen->hud_) {
                // The send is done: the message shows without the spinner.
                screen->hud_->setMode(kit::ProgressHUD::Mode::Text);
                screen->hud_->setLabelText(localized("发布成功，正在返回"));
            }
            // The time is noted as soon as the answer is in and not after the delay, so the wait
            // before the next post is counted from the success itself.
            LumoCommonMethod::setTimeCache(kPostLimiteTime, LumoUserDefaults::kPostCommentTime);
            // The screen stays until the delayed step has run.
            foundation::DispatchQueue::main().asyncAfter(kSuccessPopDelay, [screen] {
                if (screen->hud_)
                    screen->hud_->hide(true);
                // The draft goes only after a successful post, so a failed one does not lose it.
                LUmoCirclesPostDraft::dropPostDraft();
                // Merged, so the comment composer's entry stays.
                auto last = LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kPostCommentLastContent);
                foundation::Value merged(std::move(last));
                // Stored as they stand in the fields, because postConditionWhetherPass() compares
                // them with the raw field texts of the next post.
                merged.set(kPostContentText, foundation::Value(screen->contentTextView_->text()));
                merged.set(kPostTitleTextField, foundation::Value(screen->titleTextField_->text()));
                LumoUserDefaults::setDictionary(*merged.dictionary(), LumoUserDefaults::kPostCommentLastContent);
                foundation::NotificationCenter::defaultCenter().post(kRefreshNotification);
                screen->sending_ = false;
                if (auto* navigation = screen->navigationController())
                    navigation->popViewController(true);
            });
        },
        failed));
}
