/*
 * Shows a teacher's header above a segmented strip whose pages are described by JSON configs. With
 * a record the header is filled at once; without one viewDidLoad sets an empty header and starts a
 * request, whose answer stores the record and runs configSegmentedControl and createHeaderView
 * again. Those two belong together in that order, because the first places the strip by a fixed
 * ratio and the second corrects it to the header's real height.
 */
#include "themes/LumoFamousTeacherDetailsViewController.h"

#include "api/LumoSharedRequestForFamousTeacher.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/Screen.h"

namespace {

const bool lumoFamousTeacherDetailsRegistered =
    (foundation::registerClasses<LumoFamousTeacherDetailsViewController>(), true);

} // namespace

LumoFamousTeacherDetailsViewController::LumoFamousTeacherDetailsViewController(
    foundation::Number id, foundation::Json configs)
    : LumoBaseSlideViewController(std::move(configs)), teacherId(std::move(id))
{
}

LumoFamousTeacherDetailsViewController::~LumoFamousTeacherDetailsViewController()
{
    // The success handler does nothing once the page is gone, so the request has no more use.
    if (detailTransfer_)
        detailTransfer_->cancel();
}

std::shared_ptr<LumoFamousTeacherDetailsViewController> LumoFamousTeacherDetailsViewController::initWithTeacherInfo(
    const std::shared_ptr<LumoFamousTeacherInfo>& info)
{
    // A null record gives an empty number, which is still sent to the three pages under
    // "teacherId".
    const foundation::Number id = info ? info->id : foundation::Number();
    const foundation::Json params = {{"teacherId", id.toJson()}};
    foundation::Json configs = foundation::Json::array();
    // The pages are named by strings, so renaming one of these classes or its teacherId field
    // means changing the text here too.
    configs.push_back(pageConfig("LumoFamousTeacherIntroViewController", LumoLocalizedString::localized("基本信息"), params));
    configs.push_back(pageConfig("LumoFamousTeacherCourseViewController", LumoLocalizedString::localized("课程"), params));
    configs.push_back(pageConfig("LumoFamousTeacherMessageVC", LumoLocalizedString::localized("留言"), params));
    // teacherId stays empty on this route: the id travels in the page configs, and a non-null
    // teacherInfo keeps viewDidLoad from starting a request.
    auto page = std::make_shared<LumoFamousTeacherDetailsViewController>(foundation::Number(), std::move(configs));
    page->teacherInfo = info;
    return page;
}

std::shared_ptr<LumoFamousTeacherDetailsViewController> LumoFamousTeacherDetailsViewController::initWithTeacherId(
    foundation::Number id, foundation::Json configs)
{
    return std::make_shared<LumoFamousTeacherDetailsViewController>(std::move(id), std::move(configs));
}

void LumoFamousTeacherDetailsViewController::viewDidLoad()
{
    LumoBaseSlideViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("名师详情"));
    configSegmentedControl();
    createHeaderView();
    // The empty header is already up by now, so the page has its layout while the answer is
    // awaited.
    if (!teacherInfo)
        requestTeacherInfo();
}

void LumoFamousTeacherDetailsViewController::configSegmentedControl()
{
    const auto& control = segmentedControl();
    if (!control)
        return;
    const double width = kit::Screen::main().size().width;
    // A first position from the ratio alone: 151 at a width of 320. A header grown to 170 by its
    // content needs the setHeaderHeight call in createHeaderView to follow.
    control->setFrame({0, width * LumoFamousTeacherDetailsHeaderView::kHeightRatio, width, kSegmentHeight});
    control->setBackgroundColor(graphics::Color::white());
    control->setSelectionStyle(kit::IndicatorSegmentedControl::SelectionStyle::Box);
    control->setSelectionIndicatorLocation(kit::IndicatorSegmentedControl::SelectionIndicatorLocation::None);
    // With no indicator line and a white box on a white strip, the selected section shows only by
    // the theme colour of its title.
    control->setSelectionIndicatorHeight(0);
    control->setSelectionIndicatorColor(graphics::Color::white());
    control->setSelectionIndicatorBoxOpacity(1);
    control->setShouldAnimateUserSelection(true);
    control->setTitleTextAttributes({graphics::Font::system(16), kTitleColor}, kit::ControlStates::Normal);
    control->setTitleTextAttributes(
        {graphics::Font::system(16), LumoThemeConfig::currentThemeColor()}, kit::ControlStates::Selected);
    control->setBorderType(kit::IndicatorSegmentedControl::BorderTop | kit::IndicatorSegmentedControl::BorderBottom
        | kit::IndicatorSegmentedControl::BorderRight);
    control->setBorderWidth(kBorderWidth);
    control->setBorderColor(kBorderColor);
}

void LumoFamousTeacherDetailsViewController::createHeaderView()
{
    // A later header takes the place of the one shown.
    if (headerView_)
        headerView_->removeFromSuperview();
    // A null teacherInfo is allowed and gives the placeholder avatar without name or tags.
    headerView_ = LumoFamousTeacherDetailsHeaderView::initWithFamousTeacherInfo(teacherInfo);
    UIViewFrame::setOrigin(*headerView_, {0, 0});
    view()->addSubview(headerView_);
    // Uses the height the header worked out for itself, which differs between teachers with few
    // and many tags.
    setHeaderHeight(UIViewFrame::height(*headerView_));
}

void LumoFamousTeacherDetailsViewController::requestTeacherInfo()
{
    // A repeated call drops the earlier request, so that its answer can't replace the newer one. A
    // failed request changes nothing on the page.
    if (detailTransfer_)
        detailTransfer_->cancel();
    std::weak_ptr<LumoFamousTeacherDetailsViewController> weak =
        std::static_pointer_cast<LumoFamousTeacherDetailsViewController>(shared_from_this());
    detailTransfer_ = LumoSharedRequestForFamousTeacher::GetFamousTeacherDetailsWithTeacherId(
        teacherId.isNothing() ? foundation::Value() : foundation::Value(teacherId),
        [weak](const foundation::Json& answer) {
            auto page = weak.lock();
            if (!page)
                return;
            // The conditional yields a temporary, which the const reference keeps alive to the end
            // of the handler. An answer that is no object or has no "result" gives a null Json.
            const foundation::Json& result =
                answer.is_object() && answer.contains("result") ? answer["result"] : foundation::Json();
            page->teacherInfo = LumoFamousTeacherInfo::initWithDictionary(result);
            page->configSegmentedControl();
            page->createHeaderView();
        },
        [](const net::Error&, bool) {});
}
