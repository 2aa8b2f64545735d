#include "training/LumoManageClassInterlocutionViewController.h"

#include "training/LumoManageClassInterlocutionCell.h"

#include "api/LumoSharedRequestForManageClass.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

using foundation::Json;

namespace {

const bool lumoManageClassInterlocutionRegistered =
    (foundation::registerClasses<LumoManageClassInterlocutionViewController>(), true);

} // namespace

std::shared_ptr<LumoManageClassInterlocutionViewController> LumoManageClassInterlocutionViewController::initWithClassId(
    const foundation::Number& classId)
{
    (void)lumoManageClassInterlocutionRegistered;
    auto board = std::make_shared<LumoManageClassInterlocutionViewController>();
    board->classId = classId;
    return board;
}

foundation::Value LumoManageClassInterlocutionViewController::classValue() const
{
    return classId.isNothing() ? foundation::Value() : foundation::Value(classId);
}

void LumoManageClassInterlocutionViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoManageClassInterlocutionViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("班级问答"));
    tableView()->setBackgroundColor(kBackgroundColor);
    selectStyleNone(true);
    tableView()->registerClass<LumoManageClassInterlocutionCell>(LumoManageClassInterlocutionCell::kReuseIdentifier);

    footerView_ = createFooterView();
    UIViewFrame::setPosition(
        *footerView_, {0, kit::Screen::main().size().height - RefreshTableViewController::kBarsHeight}, {0, 1});
    footerView_->setHidden(true);
    view()->addSubview(footerView_);
    UIViewFrame::setHeight(*tableView(), UIViewFrame::height(*tableView()) - kFooterHeight);
}

void LumoManageClassInterlocutionViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    // The first appearance has the list's first load under way.
    if (std::exchange(hasAppeared_, true))
        queryDataSourceIsLoadMore(false);
}

std::shared_ptr<kit::View> LumoManageClassInterlocutionViewController::createFooterView()
{
    const double width = kit::Screen::main().size().width;
    auto bar = std::make_shared<kit::View>(kit::Rect{0, 0, width, kFooterHeight});
    bar->setBackgroundColor(graphics::Color::white());
    bar->addSubview(LumoLineView::initWithSize({width, 0.5}, kBackgroundColor));

    auto ask = std::make_shared<kit::Button>(
        kit::Rect{(width - kAskButtonSize.width) / 2, (kFooterHeight - kAskButtonSize.height) / 2,
            kAskButtonSize.width, kAskButtonSize.height});
    ask->setBackgroundImage(UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()));
    ask->setTitle(LumoLocalizedString::localized("发起问答"));
    ask->layer().setCornerRadius(3);
    ask->setClipsToBounds(true);
    std::weak_ptr<LumoManageClassInterlocutionViewController> weak =
        std::static_pointer_cast<LumoManageClassInterlocutionViewController>(shared_from_this());
    ask->addAction(
        kit::ControlEvent::TouchUpInside,
        [weak](kit::Control& control) {
            if (auto board = weak.lock())
                board->clickProblemButton(static_cast<kit::Button&>(control));
        },
        this);
    bar->addSubview(ask);
    return bar;
}

void LumoManageClassInterlocutionViewController::clickProblemButton(kit::Button&)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    auto editor = LumoScreenMakers::makeScreen(
        kEditorClassName, {{"viewType", kClassQuestionViewType}, {"classId", classId.toJson()}});
    if (editor)
        navigation->pushViewController(editor, true);
}

// --- Loading ------------------------------------------------------------------------------------

void LumoManageClassInterlocutionViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const foundation::Value theClass = classValue();
    queryPage(isLoadMore, [this, theClass](std::int64_t page, PageSuccess success, PageFailure failure) {
        keep(LumoSharedRequestForManageClass::GetManageClassInterlocutionListWithClassId(
            theClass, page, std::move(success), std::move(failure)));
    });
}

void LumoManageClassInterlocutionViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // Not a page: the rows stay, and a further page is asked for again next time.
    if (!takePage(json, isLoadMore, circlesTopicInfos_, LumoCirclesTopicInfo::initWithDictionary,
        {.checksFlag = true, .toastsEmptyMessage = true, .failsFurtherPage = true}))
        return;
    // The bar exists once the view has loaded.
    if (footerView_)
        footerView_->setHidden(false);
}

// --- Table --------------------------------------------------------------------------------------

std::shared_ptr<LumoCirclesTopicInfo> LumoManageClassInterlocutionViewController::questionAt(
    const kit::IndexPath& indexPath) const
{
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= circlesTopicInfos_.size())
        return nullptr;
    return circlesTopicInfos_[static_cast<std::size_t>(indexPath.row)];
}

long LumoManageClassInterlocutionViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(circlesTopicInfos_.size());
}

std::shared_ptr<kit::TableViewCell> LumoManageClassInterlocutionViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<LumoManageClassInterlocutionCell>(
        table.dequeueReusableCell(LumoManageClassInterlocutionCell::kReuseIdentifier, indexPath));
    cell->setCirclesTopicInfo(questionAt(indexPath));
    return cell;
}

void LumoManageClassInterlocutionViewController::configureCell(LumoManageClassInterlocutionCell& cell,
    const kit::IndexPath&, const std::shared_ptr<LumoCirclesTopicInfo>& modelForData)
{
    cell.setCirclesTopicInfo(modelForData);
}

std::optional<double> LumoManageClassInterlocutionViewController::heightForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    const auto question = questionAt(indexPath);
    if (!question)
        return 0.0;
    return table.heightForCellWithIdentifier(
        LumoManageClassInterlocutionCell::kReuseIdentifier, indexPath, [this, &indexPath, &question](kit::TableViewCell& cell) {
            configureCell(static_cast<LumoManageClassInterlocutionCell&>(cell), indexPath, question);
        });
}

void LumoManageClassInterlocutionViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto question = questionAt(indexPath);
    auto* navigation = navigationController();
    if (!question || !navigation)
        return;
    auto detail = LumoScreenMakers::makeScreen(kDetailClassName,
        {{"viewType", kClassQuestionViewType}, {"subjectId", question->subjectId.toJson()}, {"classId", classId.toJson()}});
    if (!detail)
        return;
    if (auto* object = dynamic_cast<foundation::Object*>(detail.get());
        object && LumoCommonMethod::checkIsExistPropertyWithObj(*object, "topicInfo"))
        foundation::setValueForKey(*object, "topicInfo", foundation::Value(question));
    navigation->pushViewController(detail, true);
}
