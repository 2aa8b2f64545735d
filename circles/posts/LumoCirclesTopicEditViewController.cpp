/*
 * Turns the topic editor into an editor of an existing topic. viewDidLoad lets the base build the
 * form, then copies the topic into the fields and lists that the send later reads. The done button
 * leads through doneEditWithItem, which checks and uploads the pictures, to upDateSubjectContent,
 * which sends the update once the upload completes. sending_ spans that whole path and blocks a
 * second send. The asynchronous steps hold the screen weakly, so they do nothing once it is gone.
 */
#include "circles/posts/LumoCirclesTopicEditViewController.h"

#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LumoCreatorInfo.h"
#include "media/pickers/LumoPhotoCountButton.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/text/Regex.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/overlays/ProgressHUD.h"

using foundation::Json;

namespace {

constexpr const char* kAddressPattern
    = "((http[s]{0,1}|ftp)://[a-zA-Z0-9\\.\\-]+\\.([a-zA-Z]{2,4})(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?)|"
      "(www.[a-zA-Z0-9\\.\\-]+\\.([a-zA-Z]{2,4})(:\\d+)?(/[a-zA-Z0-9\\.\\-~!@#$%^&*+?:_/=<>]*)?)";

} // namespace

std::shared_ptr<LumoCirclesTopicEditViewController> LumoCirclesTopicEditViewController::initWithArguments(const Json& arguments)
{
    auto screen = std::make_shared<LumoCirclesTopicEditViewController>();
    const foundation::JsonReader reader(arguments);
    // Only a missing or null enterType becomes 2; a given 0 stays 0.
    screen->enterType = reader["enterType"].json().is_null() ? 2 : static_cast<unsigned long>(reader["enterType"].integerValue());
    // Anything but an object leaves subjectInfo null, which viewDidLoad and upDateSubjectContent
    // both check for.
    if (reader["subjectInfo"].json().is_object())
        screen->subjectInfo = LumoDiscussSubjectInfo::initWithDictionary(reader["subjectInfo"].json());
    return screen;
}

void LumoCirclesTopicEditViewController::viewDidLoad()
{
    // Set before the base viewDidLoad, so that the edit mode is already in place while the base
    // runs.
    viewType = 2;
    LumoCirclesPostSubjectViewController::viewDidLoad();
    auto done = LumoBarButtonItem::initWithType(kDoneItemType, LumoLocalizedString::localized("完成"));
    done->setDelegate(LumoBarButtonItem::DelegateRef(self()));
    // sendItem_ now refers to this item, so code that works through it reaches the button on show.
    // The replacement has to follow the base viewDidLoad to stay in place.
    sendItem_ = done;
    navigationItem().setRightBarButtonItem(done);
    if (!subjectInfo)
        return;
    const auto& topic = *subjectInfo;
    groupId = topic.groupId;
    publishType = topic.publishType;
    titleTextField()->setText(topic.title.str());
    titleTextField()->setTextColor(kEditTextColour);
    contentTextView()->setText(topic.content.str());
    contentTextView()->setFont(graphics::Font::system(15));
    contentTextView()->setTextColor(kEditTextColour);
    // The button's state and isAnonymous are set together: the first is what the user sees, the
    // second is what the update sends as 1 or 0.
    if (topic.anonymousFlag.integerValue() == 1) {
        anonymousViewButton()->setSelected(true);
        isAnonymous = true;
    }
    // Addresses in the text show in blue at 16 points.
    const std::string& content = topic.content.str();
    const auto matches = foundation::Regex(kAddressPattern, foundation::Regex::CaseInsensitive).findAll(content);
    if (!matches.empty()) {
        graphics::AttributedString marked(content);
        graphics::TextAttributes address;
        address.font = graphics::Font::system(16);
        address.foregroundColor = kAddressColour;
        for (const auto& match : matches)
            marked.addAttributes(address, graphics::Range{match.range.location, match.range.length});
        contentTextView()->setAttributedText(marked);
    }
    // Both lists grow in the same loop, so the pictures shown and those to upload agree in order
    // and number. Entries that are empty or not strings are left out of both: "a", "", "b" gives
    // two pictures.
    std::vector<LumoPhotoBrowserPhoto::PhotoObject> pictures;
    for (const Json& address : topic.imgURLs.json())
        if (address.is_string() && !address.get<std::string>().empty()) {
            imagesUpload.emplace_back(address.get<std::string>());
            pictures.emplace_back(address.get<std::string>());
        }
    if (!pictures.empty())
        postView()->changeLayoutWithImages(pictures);
    if (!topic.inviteeUsers.empty()) {
        // The invitees are copied into a new list, so adding or removing entries there leaves the
        // topic's own list as it was.
        memberAddedinfos = std::make_shared<Members>(topic.inviteeUsers);
        invittesCountButton()->setCountString(std::to_string(topic.inviteeUsers.size()));
        inviteeUserView()->setInvitees(memberAddedinfos);
    }
    if (!topic.attachCourses.empty()) {
        courseInfos = topic.attachCourses;
        refreshCollectionView();
    }
}

void LumoCirclesTopicEditViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kDoneItemType)
        doneEditWithItem();
}

void LumoCirclesTopicEditViewController::doneEditWithItem()
{
    // While a send is under way the call returns before the checks run.
    if (sending_ || !postConditionWhetherPass())
        return;
    sending_ = true;
    showSendingOverlay();
    std::weak_ptr<LumoCirclesTopicEditViewController> weak
        = std::static_pointer_cast<LumoCirclesTopicEditViewController>(self());
    // The update waits for the upload to finish, because the addresses it sends come from there.
    uploadPictures([weak] {
        if (auto screen = weak.lock())
            screen->upDateSubjectContent();
    });
}

void LumoCirclesTopicEditViewController::upDateSubjectContent()
{
    // Without a topic there is no id to update, so the send ends the way a failed request does.
    if (!subjectInfo) {
        endSendAfter(kFailureHideDelay);
        return;
    }
    // A category that was not set is sent as 0.
    if (categoryId.isNothing())
        categoryId = foundation::Number(0);
    auto self = std::static_pointer_cast<LumoCirclesTopicEditViewController>(this->self());
    std::weak_ptr<LumoCirclesTopicEditViewController> weak = self;
    // Added and removed invitees travel as two separate lists.
    keep(LumoCirclesRequestManager::postSubjectUpdateSubjectWithSubject(foundation::Value(subjectInfo->subjectId),
        titleText(), contentTextView()->text(), foundation::Value::fromJson(addressesJson()), foundation::Value(categoryId),
        isAnonymous ? 1 : 0, foundation::Value::fromJson(numbersJson(inviteeUserIds)), foundation::Value::fromJson(numbersJson(removeInfos)),
        foundation::Value::fromJson(attachCoursesJson()),
        [weak](const Json&) {
            auto screen = weak.lock();
            if (!screen)
                return;
            if (screen->hud_) {
                // The send is done: the message shows without the spinner.
                screen->hud_->setMode(kit::ProgressHUD::Mode::Text);
                screen->hud_->setLabelText(LumoLocalizedString::localized("发布成功，正在返回"));
            }
            // sending_ stays true during this delay, so another tap on the done button cannot send
            // the topic twice before the screen pops.
            foundation::DispatchQueue::main().asyncAfter(kSuccessPopDelay, [weak] {
                auto popped = weak.lock();
                if (!popped)
                    return;
                if (popped->hud_)
                    popped->hud_->hide(true);
                popped->sending_ = false;
                // The refresh is posted before the pop, and callBack runs last. The locked pointer
                // keeps the screen alive until then, even if the pop drops the navigation's hold
                // on it.
                foundation::NotificationCenter::defaultCenter().post(kRefreshNotification);
                if (auto* navigation = popped->navigationController())
                    navigation->popViewController(true);
                if (popped->callBack)
                    popped->callBack();
            });
        },
        [weak](const net::Error&, bool) {
            // A failure does not pop the screen, so the edited form stays in place.
            if (auto screen = weak.lock())
                screen->endSendAfter(kFailureHideDelay);
        }));
}
