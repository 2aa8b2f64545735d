/*
 * Runs a list page whose rows come from the local store instead of the network. Refreshing and
 * appearing both end in reloadFileInfos, which a page overrides to fill fileInfos; showEmptyState
 * then turns that list into either rows or the picture with its line of text. Each time a page
 * appears it takes over the manager's single delegate place from the page before it.
 */
#include "foundations/course/download/LumoDownloadListViewController.h"

#include "foundations/course/download/LumoDownloadGeneralFunctions.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/ImageView.h"

#include <algorithm>

namespace {
constexpr double kEmptyFontSize = 14;
constexpr double kEmptyGrey = 153;
constexpr double kEmptyGap = 10;
constexpr double kEmptyLineHeight = 20;
} // namespace

LumoDownloadListViewController::LumoDownloadListViewController()
    : downloadingedFileManager(LumoDownloadingFileManager::sharedManager())
{
}

void LumoDownloadListViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    footView();
    selectStyleNone(true);
    // An empty page says so under its picture: a blank page alone reads as one still loading.
    emptyLabel_ = std::make_shared<kit::Label>();
    emptyLabel_->setText(LumoLocalizedString::localized(kEmptyText));
    emptyLabel_->setFont(graphics::Font::system(kEmptyFontSize));
    emptyLabel_->setTextColor(graphics::Color::rgb(kEmptyGrey, kEmptyGrey, kEmptyGrey));
    emptyLabel_->setTextAlignment(kit::TextAlignment::Center);
    emptyLabel_->setHidden(true);
    tableView()->addSubview(emptyLabel_);
}

// Needs fileInfos to be up to date. The picture is asked for its state only after
// dealWithDataSource has seen the count, so the text follows the picture instead of deciding for
// itself. Before the view is loaded there is nothing to show and the call does nothing.
void LumoDownloadListViewController::showEmptyState()
{
    if (!tableView() || !emptyLabel_)
        return;
    dealWithDataSource(fileInfos.size(), false);
    const auto& picture = noContentImageView();
    const bool shown = picture && !picture->isHidden();
    emptyLabel_->setHidden(!shown);
    if (!shown)
        return;
    const kit::Rect below = picture->frame();
    emptyLabel_->setFrame({0, below.maxY() + kEmptyGap, tableView()->bounds().width(), kEmptyLineHeight});
}

void LumoDownloadListViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    reloadFileInfos();
    // shared_from_this needs the page to be held by a shared pointer when it appears.
    downloadingedFileManager.setDelegate(std::dynamic_pointer_cast<LumoDownloadingFileDelegate>(shared_from_this()));
}

void LumoDownloadListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    successResultWithJson(foundation::Json::object(), isLoadMore);
    setPageNumber(1);
}

// The answer's content is ignored, as it is only the signal to read the store again.
void LumoDownloadListViewController::parseResultWithJson(const foundation::Json&, bool) { reloadFileInfos(); }

void LumoDownloadListViewController::shortenTableAboveFooter(double footerHeight)
{
    const kit::Rect table = tableView()->frame();
    // A table 500 high with a footer of 48 becomes 500 - 48 - 58 = 394. The lower bound of 0 keeps
    // a small table from getting a negative height.
    tableView()->setFrame({table.x(), table.y(), table.width(),
        std::max(0.0, table.height() - footerHeight - LumoDownloadGeneralFunctions::kPageTop)});
}
