/*
 * Edits the signature in a single-line field. The factory stores the current text, viewDidLoad
 * shows it and sets up the save button, and a tap on that button runs save. There the text is
 * checked, compared with the stored one and sent if it differs; a confirmed answer updates the
 * shared profile record and closes the editor.
 */
#include "foundations/personal/ChangeRemarkViewController.h"

#include "foundations/personal/PersonalInfo.h"
#include "foundations/personal/ProfileEditorLayout.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoCommonMethod.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/text/Strings.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"

namespace {
const bool changeRemarkViewControllerRegistered = (foundation::registerClasses<ChangeRemarkViewController>(), true);
}

std::shared_ptr<ChangeRemarkViewController> ChangeRemarkViewController::initWithRemark(const foundation::Text& remark)
{
    auto screen = std::make_shared<ChangeRemarkViewController>();
    screen->remark_ = remark.str();
    return screen;
}

void ChangeRemarkViewController::viewDidLoad()
{
    setTitle("个性签名");
    auto self = std::dynamic_pointer_cast<ChangeRemarkViewController>(shared_from_this());
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kSaveType)}, self));
    // The panel has to exist before the text field can be added to it below.
    backgroundView_ = ProfileEditorLayout::preparePage(*this);

    const double width = kit::Screen::main().size().width;
    contentTextField_ = std::make_shared<kit::TextField>(
        kit::Rect{ProfileEditorLayout::kMargin, 0, width - 2 * ProfileEditorLayout::kMargin, ProfileEditorLayout::kRowHeight});
    contentTextField_->setFont(graphics::Font::system(16));
    contentTextField_->setTextColor(ProfileEditorLayout::kTextColor);
    contentTextField_->setClearButtonMode(kit::TextFieldViewMode::WhileEditing);
    contentTextField_->setText(remark_);
    backgroundView_->addSubview(contentTextField_);

    // A tap anywhere ends editing, without taking the touch from what lies under it.
    std::weak_ptr<ChangeRemarkViewController> weak = self;
    // The recognizer's closure holds the screen weakly, so it does not keep the screen alive after
    // it has been closed.
    auto tap = std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (auto screen = weak.lock())
            screen->view()->endEditing(true);
    });
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);
}

void ChangeRemarkViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kSaveType)
        save();
}

void ChangeRemarkViewController::save()
{
    const std::string text = contentTextField_->text();
    const std::size_t length = foundation::utf16Length(text);
    // The length checks come before the comparison with remark_, so an unchanged text that is
    // empty or too long gets the toast and does not pop.
    if (length == 0) {
        LumoCommonMethod::alertDisappearMessage(kEmptyMessage);
        return;
    }
    // The limit is the first refused length, hence >= : 15 units pass and 16 do not. Characters
    // that take two UTF-16 units use it up faster, so eight such emoji are already refused.
    if (length >= kRefusedLength) {
        LumoCommonMethod::alertDisappearMessage(kTooLongMessage);
        return;
    }
    if (text == remark_) {
        ProfileEditorLayout::pop(*this);
        return;
    }
    // Weak, because the answer can arrive after the user has left; text is a copy, so later typing
    // does not change what gets recorded.
    std::weak_ptr<ChangeRemarkViewController> weak =
        std::dynamic_pointer_cast<ChangeRemarkViewController>(shared_from_this());
    // An empty nickname makes the request send the signature alone.
    LumoSharedRequestForPersonal::SavePersonalInfoWithUserId(
        LoginResultInfo::sharedLoginResult()->userId, foundation::Text(""), foundation::Text(text),
        [weak, text](const foundation::Json& answer) {
            // The presence of the key decides, not its value; without it the record and the screen
            // stay as they are.
            if (!answer.is_object() || !answer.contains("flag"))
                return;
            // The record is set whether or not the editor still exists; just the pop depends on
            // it.
            PersonalInfo::sharedPersonal()->remark = text;
            if (auto screen = weak.lock())
                ProfileEditorLayout::pop(*screen);
        },
        [](const net::Error&, bool) {});
}
