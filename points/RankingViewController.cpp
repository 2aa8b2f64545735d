/*
 * Sets up the three ranking pages and runs the department filter that lies over them. The sorting
 * button leads to showDepartmentHierarchyView, which requests the departments while
 * departmentHierachyInfos_ is empty and otherwise toggles the overlay. DepartmentTable draws its
 * rows from that same vector and hands a tapped row to selectDepartmentAtIndex. The choice is
 * stored in selectDepartmentInfo_, which decides the marked row, and goes out as a notification,
 * so the screen needs no pointer to the lists.
 */
#include "points/RankingViewController.h"

#include "points/LumoDepartmentHierarchyCell.h"
#include "points/MonthRankViewController.h"
#include "points/RankFatherViewController.h"
#include "points/TotalRankViewController.h"
#include "points/WeekRankViewController.h"

#include "ui/controls/LumoBarButtonItem.h"
#include "ui/pagers/LumoPageFactory.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "api/LumoTransfer.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <algorithm>

namespace {

// Taken off the screen's height to size the overlay: a 568 high screen gives an overlay 504 high.
constexpr double rankingBarsHeight = 64;

} // namespace

// The department table's data source and delegate: rows of the screen's departments, the chosen
// one marked. Holds the screen weakly.
class RankingViewController::DepartmentTable : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    explicit DepartmentTable(std::weak_ptr<RankingViewController> screen)
        : screen_(std::move(screen))
    {
    }

    long numberOfRows(kit::TableView&, long) override
    {
        const auto screen = screen_.lock();
        return screen ? static_cast<long>(screen->departmentHierachyInfos_.size()) : 0;
    }

    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView&, const kit::IndexPath& indexPath) override
    {
        const auto screen = screen_.lock();
        // empty_ is a member so that both branches name an existing vector: the reference binds
        // without a copy and does not dangle when the screen is gone.
        const auto& infos = screen ? screen->departmentHierachyInfos_ : empty_;
        const auto row = static_cast<std::size_t>(indexPath.row);
        // Null for a row past the end. The chosen row is found below by comparing pointers, which
        // works because selectDepartmentInfo_ is taken from this same vector; a separate record
        // with equal contents would not be marked.
        const auto info = row < infos.size() ? infos[row] : nullptr;
        // Before any choice the first row is marked.
        const bool selected
            = screen && (screen->selectDepartmentInfo_ ? info == screen->selectDepartmentInfo_ : row == 0);
        return LumoDepartmentHierarchyCell::initWithDepartmentHierarchyInfo(info, selected);
    }

    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override
    {
        return LumoDepartmentHierarchyCell::height();
    }

    void didSelectRow(kit::TableView&, const kit::IndexPath& indexPath) override
    {
        if (const auto screen = screen_.lock())
            screen->selectDepartmentAtIndex(indexPath.row);
    }

private:
    // The screen owns this object through departmentTable_, so a strong pointer back would keep
    // both alive for good.
    std::weak_ptr<RankingViewController> screen_;
    const std::vector<std::shared_ptr<LumoDepartmentHierarchyInfo>> empty_;
};

RankingViewController::~RankingViewController()
{
    if (departmentTransfer_)
        departmentTransfer_->cancel();
}

// The order matters: the classes are registered and the configurations set before the container's
// own set-up runs, so the names can be resolved when the pages are made. The pages follow the
// order in which the configurations are added.
void RankingViewController::viewDidLoad()
{
    // The lists are made by class name.
    foundation::registerClasses<TotalRankViewController, MonthRankViewController, WeekRankViewController>();
    foundation::Json configs = foundation::Json::array();
    configs.push_back(LumoPageFactory::pageConfig(
        "TotalRankViewController", LumoLocalizedString::localized("总排行"), "FUN_CONFIG_STUDY_TOTALRANK"));
    configs.push_back(LumoPageFactory::pageConfig(
        "MonthRankViewController", LumoLocalizedString::localized("上月排行"), "FUN_CONFIG_STUDY_MONTHRANK"));
    configs.push_back(LumoPageFactory::pageConfig(
        "WeekRankViewController", LumoLocalizedString::localized("上周排行"), "FUN_CONFIG_STUDY_WEEKRANK"));
    setViewControllerConfigs(std::move(configs));
    LumoSegmentedViewController::viewDidLoad();

    // A title given before the view loads is kept.
    if (title().empty())
        setTitle(LumoLocalizedString::localized("排行榜"));
    const auto self = std::static_pointer_cast<RankingViewController>(shared_from_this());
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({static_cast<long>(kSortingItemType)}, self));
}

void RankingViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type == kSortingItemType)
        showDepartmentHierarchyView();
}

void RankingViewController::showDepartmentHierarchyView()
{
    if (!departmentHierachyInfos_.empty()) {
        if (!departmentHierachyView_ || departmentHierachyView_->isHidden()) {
            revealDepartmentHierarchyView();
        } else {
            departmentHierachyView_->setHidden(true);
        }
        return;
    }
    // A finished transfer stays in the field, so its state is tested and not just the pointer;
    // otherwise a failed request would block each later tap.
    if (departmentTransfer_ && !departmentTransfer_->isFinished() && !departmentTransfer_->isCancelled())
        return; // already asking
    // Without a navigation controller there is no progress view; the weak pointer made from it is
    // then empty and both callbacks skip the hiding. They hide it even when the screen itself has
    // gone.
    std::shared_ptr<kit::ProgressHUD> hud;
    kit::NavigationController* navigation = navigationController();
    if (navigation) {
        hud = kit::ProgressHUD::showAddedTo(*navigation->view(), true);
        hud->setLabelText(LumoLocalizedString::localized(kLoadingText));
    }
    std::weak_ptr<RankingViewController> weak = std::static_pointer_cast<RankingViewController>(shared_from_this());
    std::weak_ptr<kit::ProgressHUD> weakHud = hud;
    departmentTransfer_ = LumoSharedRequestForPersonal::GetDepartmentHierarchyListWithSuccess(
        [weak, weakHud](const foundation::Json& answer) {
            const auto screen = weak.lock();
            if (screen) {
                screen->departmentHierachyInfos_.clear();
                for (const auto& element : foundation::JsonReader(answer)["result"].arrayValue())
                    screen->departmentHierachyInfos_.push_back(
                        LumoDepartmentHierarchyInfo::initWithDictionary(element));
                // An empty answer leaves the vector empty, which is what makes the next tap send a
                // request instead of toggling the overlay.
                if (!screen->departmentHierachyInfos_.empty())
                    screen->revealDepartmentHierarchyView();
            }
            if (const auto shown = weakHud.lock())
                shown->hide(true);
        },
        [weakHud](const net::Error&, bool) {
            if (const auto shown = weakHud.lock())
                shown->hide(true);
        });
}

void RankingViewController::revealDepartmentHierarchyView()
{
    if (!departmentHierachyView_)
        createDepartmentHierarchyView();
    // Choosing a row does not redraw the table, so the mark moves to the newly chosen department
    // here, at the next opening.
    tableView_->reloadData();
    departmentHierachyView_->setHidden(false);
    view()->bringSubviewToFront(departmentHierachyView_.get());
}

void RankingViewController::createDepartmentHierarchyView()
{
    const kit::Size screen = kit::Screen::main().size();
    const double height = screen.height - rankingBarsHeight;
    departmentHierachyView_ = std::make_shared<kit::View>(kit::Rect {0, 0, screen.width, height});
    departmentHierachyView_->setBackgroundColor(graphics::Color::black().withAlpha(kOverlayAlpha));
    departmentHierachyView_->setHidden(true);

    // Fills the whole overlay and is added before the table, so the table lies above it and takes
    // the taps on its rows; a tap elsewhere closes the filter.
    auto dimmed = std::make_shared<kit::Button>(kit::Rect {0, 0, screen.width, height});
    dimmed->setBackgroundColor(graphics::Color::clear());
    std::weak_ptr<RankingViewController> weak = std::static_pointer_cast<RankingViewController>(shared_from_this());
    dimmed->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (const auto ranking = weak.lock())
            ranking->clickButton();
    });
    departmentHierachyView_->addSubview(dimmed);

    // As high as the departments known now, at most the overlay.
    const double tableHeight = std::min(
        static_cast<double>(departmentHierachyInfos_.size()) * LumoDepartmentHierarchyCell::height(), height);
    // If rows were 44 high, 5 departments would give a table of 220, while 20 would need 880 and
    // be cut to an overlay height of 504, with the rest reached by scrolling. The height is set
    // once, when the overlay is created.
    tableView_
        = std::make_shared<kit::TableView>(kit::Rect {0, 0, screen.width, tableHeight}, kit::TableViewStyle::Plain);
    tableView_->setBackgroundColor(kDepartmentTableColor);
    tableView_->setTableFooterView(std::make_shared<kit::View>());
    departmentTable_ = std::make_shared<DepartmentTable>(weak);
    tableView_->setDataSource(departmentTable_);
    tableView_->setDelegate(departmentTable_);
    departmentHierachyView_->addSubview(tableView_);
    view()->addSubview(departmentHierachyView_);
}

void RankingViewController::clickButton()
{
    if (departmentHierachyView_)
        departmentHierachyView_->setHidden(true);
}

// With 3 departments the indexes 0 to 2 are taken, and -1 or 3 changes nothing. The sign is tested
// before the cast, which would turn a negative index into a huge one.
void RankingViewController::selectDepartmentAtIndex(long index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= departmentHierachyInfos_.size())
        return;
    selectDepartmentInfo_ = departmentHierachyInfos_[static_cast<std::size_t>(index)];
    clickButton();
    // Sent last, with the choice stored and the overlay hidden. The notification carries a
    // dictionary, from which each listening list builds a department record of its own.
    foundation::NotificationCenter::defaultCenter().post(
        RankFatherViewController::kNotificationStudyRankingRefreshData, selectDepartmentInfo_->toDictionary());
}
