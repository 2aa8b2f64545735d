/*
 * Shows one of two pages, chosen by the factory: an editor for the nickname or a label with the
 * department path. The factory fills nickName_ and the mode flag before viewDidLoad reads them to
 * build the page. While the user types, textViewDidChange resizes the text view and its panel; the
 * save button leads through clickBarButtonItem to save, which checks the text, sends it and pops
 * the editor once the answer confirms it.
 */
#include "foundations/personal/ChangeNickNameViewController.h"

#include "foundations/personal/PersonalInfo.h"
#include "foundations/personal/ProfileEditorLayout.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoCommonMethod.h"
#include "app/session/LoginResultInfo.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/text/Strings.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"

namespace {

// The comma expression runs the registration while the program's statics are initialised; the
// constant exists just to trigger it.
const bool changeNickNameViewControllerRegistered = (foundation::registerClasses<ChangeNickNameViewController>(), true);

constexpr double kGrowDuration = 0.3;
constexpr double kShrinkDuration = 0.5;

} // namespace

std::shared_ptr<ChangeNickNameViewController> ChangeNickNameViewController::initWithNickName(
    const foundation::Text& nickName)
{
    auto screen = std::make_shared<ChangeNickNameViewController>();
    screen->nickName_ = nickName.str();
    return screen;
}

std::shared_ptr<ChangeNickNameViewController> ChangeNickNameViewController::initWithContent(
    const foundation::Text& content)
{
    auto screen = std::make_shared<ChangeNickNameViewController>();
    // The levels joined again by "/": the path itself.
    screen->nickName_ = content.str();
    // Must be set before the view loads, because viewDidLoad picks the page by it; the path itself
    // shares nickName_ with the editor mode.
    screen->isDepartment_ = true;
    return screen;
}

void ChangeNickNameViewController::viewDidLoad()
{
    // Comes first because both builders add their content to this panel.
    backgroundView_ = ProfileEditorLayout::preparePage(*this);
    if (isDepartment_)
        buildDepartmentView();
    else
        buildEditor();
}

void ChangeNickNameViewController::buildDepartmentView()
{
    setTitle("部门");
    departmentLabel_ = UILabelResize::initResizeLabelWithText(
        nickName_, kit::Screen::main().size().width - 2 * ProfileEditorLayout::kMargin, graphics::Font::system(16), false);
    departmentLabel_->setTextColor(ProfileEditorLayout::kTextColor);
    UIViewFrame::setOrigin(*departmentLabel_, {ProfileEditorLayout::kMargin, 10});
    backgroundView_->addSubview(departmentLabel_);
    // The label starts at y = 10, so 20 extra points leave 10 above and 10 below it: a label 57
    // high gives a panel of 77.
    UIViewFrame::setHeight(*backgroundView_, UIViewFrame::height(*departmentLabel_) + 20);
}

void ChangeNickNameViewController::buildEditor()
{
    setTitle("昵称");
    // shared_from_this needs the screen to be held by a shared_ptr already, which the factories
    // ensure with make_shared.
    auto self = std::dynamic_pointer_cast<ChangeNickNameViewController>(shared_from_this());
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kSaveType)}, self));

    contentTextField_ = std::make_shared<kit::TextView>(kit::Rect{ProfileEditorLayout::kMargin, 0,
        kit::Screen::main().size().width - 2 * ProfileEditorLayout::kMargin, ProfileEditorLayout::kRowHeight});
    contentTextField_->setFont(graphics::Font::system(16));
    contentTextField_->setTextColor(ProfileEditorLayout::kTextColor);
    contentTextField_->setText(nickName_);
    contentTextField_->setDelegate(self);
    backgroundView_->addSubview(contentTextField_);
    // Starting point for textViewDidChange, which takes origin and width from here and compares
    // heights with it.
    originalFrame_ = contentTextField_->frame();

    // A tap anywhere ends editing, without taking the touch from what lies under it.
    std::weak_ptr<ChangeNickNameViewController> weak = self;
    auto tap = std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (auto screen = weak.lock())
            screen->view()->endEditing(true);
    });
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);
}

// The text view and the panel follow the text's height.
void ChangeNickNameViewController::textViewDidChange(kit::TextView& textView)
{
    const double height = textView.contentSize().height;
    // Compares with the height of the previous change, not with the first one. Going from 40 to 59
    // takes 0.3 seconds; going back to 40, or staying at 59, takes 0.5.
    const double duration = height > originalFrame_.height() ? kGrowDuration : kShrinkDuration;
    const kit::Rect frame{originalFrame_.origin, {originalFrame_.width(), height}};
    std::weak_ptr<ChangeNickNameViewController> weak =
        std::dynamic_pointer_cast<ChangeNickNameViewController>(shared_from_this());
    kit::View::animate(duration, [weak, frame] {
        auto screen = weak.lock();
        if (!screen)
            return;
        screen->contentTextField_->setFrame(frame);
        UIViewFrame::setSize(*screen->backgroundView_, {kit::Screen::main().size().width, frame.height()});
    });
    // Updated at once and not when the animation ends, so the next keystroke compares with the
    // newest target. The animation holds its own copy of the frame and is not affected.
    originalFrame_ = frame;
}

// In department mode contentTextField_ is null, so the mode test also keeps save from using it.
void ChangeNickNameViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kSaveType && !isDepartment_)
        save();
}

void ChangeNickNameViewController::save()
{
    const std::string text = contentTextField_->text();
    // Counts UTF-16 units, not visible characters: an emoji outside the basic plane counts as 2,
    // so 15 of them (30 units) pass and 16 (32 units) are refused.
    const std::size_t length = foundation::utf16Length(text);
    if (length > kMaxLength) {
        LumoCommonMethod::alertDisappearMessage(kTooLongMessage);
        return;
    }
    if (length == 0) {
        LumoCommonMethod::alertDisappearMessage(kEmptyMessage);
        return;
    }
    // An exact comparison without trimming: one added space makes it a changed text and sends a
    // request.
    if (text == nickName_) {
        ProfileEditorLayout::pop(*this);
        return;
    }
    // The request may outlive the screen, so the callback holds it weakly. The text is captured by
    // value, so the record gets what was sent even if the user has typed on since.
    std::weak_ptr<ChangeNickNameViewController> weak =
        std::dynamic_pointer_cast<ChangeNickNameViewController>(shared_from_this());
    LumoSharedRequestForPersonal::SavePersonalInfoWithUserId(
        LoginResultInfo::sharedLoginResult()->userId, foundation::Text(text), foundation::Text(""),
        [weak, text](const foundation::Json& answer) {
            // The server has the nickname only when the answer says so.
            if (!answer.is_object() || !answer.contains("flag"))
                return;
            // Written before the screen is looked up, so the profile is updated even when the
            // editor has already gone.
            PersonalInfo::sharedPersonal()->nickname = text;
            if (auto screen = weak.lock())
                ProfileEditorLayout::pop(*screen);
        },
        [](const net::Error&, bool) {});
}
