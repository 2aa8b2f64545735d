/*
 * Lists the user's topics under one of four filters, with a drop-down menu and a dimming button
 * laid over the list. selectedIndex_ holds the filter: a choice in the menu sets it and asks for
 * page 1, and later reloads and further pages read it again. The menu and the dimming are built on
 * first use and switched together by setMenuShown. Notifications link the menu to the outside:
 * show and hide come in, the arrow and the chosen title go out.
 */
#include "circles/groups/topics/LumoCirclesMyCommentSubjectsViewController.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Screen.h"

namespace {
const bool lumoCirclesMyCommentSubjectsViewControllerRegistered =
    (foundation::registerClasses<LumoCirclesMyCommentSubjectsViewController>(), true);
} // namespace

LumoCirclesMyCommentSubjectsViewController::LumoCirclesMyCommentSubjectsViewController()
{
    (void)lumoCirclesMyCommentSubjectsViewControllerRegistered;
}

// A title's position is its filter index, so this order must match the cases of
// requestDataWithIndex: position 2, "我回复的", sends the reply request. The titles are localized once
// and then kept.
const std::vector<std::string>& LumoCirclesMyCommentSubjectsViewController::titleArray()
{
    if (titleArray_.empty())
        for (const char* title : {"我参与的", "我发起的", "我回复的", "@我的"})
            titleArray_.push_back(LumoLocalizedString::localized(title));
    return titleArray_;
}

const std::shared_ptr<LumoCirclesSlideMenuView>& LumoCirclesMyCommentSubjectsViewController::menuView()
{
    if (!menuView_) {
        const auto& titles = titleArray();
        const double width = kit::Screen::main().bounds().width();
        // The height follows the titles, four rows for the four filters; viewDidLoad reads it back
        // from the frame for the constraints.
        menuView_ = LumoCirclesSlideMenuView::initWithSize(
            {width, double(titles.size()) * LumoCirclesSlideMenuView::kRowHeight}, titles, true, 0);
        menuView_->setBackgroundColor(graphics::Color::white());
        menuView_->setDelegate(std::static_pointer_cast<LumoCirclesMyCommentSubjectsViewController>(shared_from_this()));
        menuView_->setHidden(true);
    }
    return menuView_;
}

const std::shared_ptr<kit::Button>& LumoCirclesMyCommentSubjectsViewController::touchBtn()
{
    if (!touchBtn_) {
        touchBtn_ = std::make_shared<kit::Button>();
        if (tableView())
            touchBtn_->setFrame(tableView()->frame());
        touchBtn_->setBackgroundColor(graphics::Color::black().withAlpha(kDimmingAlpha));
        touchBtn_->setHidden(true);
        touchBtn_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { hiddenMenuView(); }, this);
    }
    return touchBtn_;
}

void LumoCirclesMyCommentSubjectsViewController::viewDidLoad()
{
    LumoCirclesBaseSubjectViewController::viewDidLoad();
    kit::View& root = *view();
    const auto& menu = menuView();
    const auto& dimming = touchBtn();
    // The constraints below refer to root, so both views must be its subviews first. Adding them
    // after the base's viewDidLoad puts them above what it added.
    root.addSubview(dimming);
    root.addSubview(menu);
    const double menuHeight = menu->frame().height();
    menu->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().left().right().equalTo(root);
        make.height().equalTo(menuHeight);
    });
    dimming->makeConstraints([&](kit::ConstraintMaker& make) {
        // The dimming begins where the menu ends, so the two do not overlap and a tap on a menu
        // row does not land on the dimming button.
        make.top().equalTo(root).offset(menuHeight);
        make.left().right().bottom().equalTo(root);
    });
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.addObserver(kMenuHiddenNotification, [this](const foundation::Notification&) { hiddenMenu(); }, {}, this);
    center.addObserver(kMenuShowNotification, [this](const foundation::Notification&) { showMenu(); }, {}, this);
}

void LumoCirclesMyCommentSubjectsViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    requestDataWithIndex(selectedIndex_, isLoadMore);
}

void LumoCirclesMyCommentSubjectsViewController::requestDataWithIndex(long index, bool isLoadMore)
{
    switch (index) {
    case 0:
        // The code names the offline copy of this filter's first page. The other three pass
        // nullopt, so their topics do not get mixed into it.
        loadPage(isLoadMore, &LumoCirclesRequestManager::getCirclesMyAttendedSubjectsWithPageNumber, kFunctionCode);
        break;
    case 1:
        loadPage(isLoadMore, &LumoCirclesRequestManager::getCirclesMyPostedSubjectsWithPageNumber, std::nullopt);
        break;
    case 2:
        loadPage(isLoadMore, &LumoCirclesRequestManager::getCirclesMyReplySubjectsWithPageNumber, std::nullopt);
        break;
    case 3:
        loadPage(isLoadMore, &LumoCirclesRequestManager::getCirclesMyParticipatedSubjectsWithPageNumber, std::nullopt);
        break;
    default:
        break;
    }
}

void LumoCirclesMyCommentSubjectsViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takeTopics(json, isLoadMore, [](LumoDiscussSubjectInfo& topic) {
        // Zero and negative marks pass unchanged.
        if (topic.topFlag > 0)
            topic.topFlag = 0;
    });
}

void LumoCirclesMyCommentSubjectsViewController::setMenuShown(bool shown)
{
    auto menu = menuView();
    auto dimming = touchBtn();
    // The block copies the shared pointers and does not capture the screen, so both views stay
    // valid for as long as the block is kept.
    kit::View::animate(kMenuDuration, [menu, dimming, shown] {
        menu->setHidden(!shown);
        dimming->setHidden(!shown);
    });
}

void LumoCirclesMyCommentSubjectsViewController::showMenu()
{
    setMenuShown(true);
}

void LumoCirclesMyCommentSubjectsViewController::hiddenMenu()
{
    setMenuShown(false);
}

// Unlike hiddenMenu, which answers a notification from outside, this starts from a tap on this
// page, so it has to report the dismissal through the arrow notification as well.
void LumoCirclesMyCommentSubjectsViewController::hiddenMenuView()
{
    foundation::NotificationCenter::defaultCenter().post(kMenuArrowNotification);
    hiddenMenu();
}

void LumoCirclesMyCommentSubjectsViewController::selectViewWithIndex(long index)
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.post(kMenuArrowNotification);
    const auto& titles = titleArray();
    // The title is posted as text, not as an index. The check keeps an index outside the titles
    // from reading past the vector; such an index sends no request either.
    if (index >= 0 && std::size_t(index) < titles.size())
        center.post(kMenuSelectNotification, foundation::NotificationObject(foundation::Json(titles[std::size_t(index)])));
    // Must be set before the reload, which picks its request by this value.
    selectedIndex_ = index;
    queryDataSourceIsLoadMore(false);
}
