/*
 * Lists photo albums and reports the tapped one. The albums live in assetsGroups_, filled either
 * by initWithAssetsGroups before the view loads or by loadOwnAlbums once it has loaded; hasGroups_
 * decides between the two. The table reads that vector for its row count, its cells and the answer
 * to a tap, so a later change to it needs a reloadData to show. A tap passes the album to the
 * delegate and then pops the screen.
 */
#include "media/pickers/LumoPhotoAlbumsViewController.h"

#include "media/pickers/LumoImagePickerController.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"

std::shared_ptr<LumoPhotoAlbumsViewController> LumoPhotoAlbumsViewController::initWithAssetsGroups(
    std::vector<std::shared_ptr<devices::AssetsGroup>> groups)
{
    auto list = std::make_shared<LumoPhotoAlbumsViewController>();
    list->assetsGroups_ = std::move(groups);
    // Set even for an empty vector, so a caller that passes no albums gets an empty list, not the
    // device's own albums.
    list->hasGroups_ = true;
    return list;
}

void LumoPhotoAlbumsViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoImagePickerController::kSwitchTitle);
    tableView()->setTableFooterView(std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, 0}));
    if (!hasGroups_)
        loadOwnAlbums();
}

void LumoPhotoAlbumsViewController::loadOwnAlbums()
{
    // The albums may arrive after the screen is gone, so the callback holds it weakly and then
    // does nothing.
    std::weak_ptr<LumoPhotoAlbumsViewController> weak =
        std::static_pointer_cast<LumoPhotoAlbumsViewController>(shared_from_this());
    LumoImagePickerController::loadAssetsGroupsWithTypes({devices::AssetsGroupType::Library,
                                                              devices::AssetsGroupType::SavedPhotos,
                                                              devices::AssetsGroupType::PhotoStream,
                                                              devices::AssetsGroupType::Album},
        devices::AssetsFilter::AllAssets, [weak](auto groups, bool) {
            auto list = weak.lock();
            if (!list)
                return;
            list->assetsGroups_ = std::move(groups);
            list->hasGroups_ = true;
            list->tableView()->reloadData();
        });
}

void LumoPhotoAlbumsViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    successResultWithJson(foundation::Json(), isLoadMore);
}

long LumoPhotoAlbumsViewController::numberOfRows(kit::TableView&, long) { return long(assetsGroups_.size()); }

std::shared_ptr<kit::TableViewCell> LumoPhotoAlbumsViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default);
    // With three albums, rows 0 to 2 are filled; row 3 or -1 gets a blank cell instead of reading
    // outside the vector.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= assetsGroups_.size())
        return cell;
    const auto& group = assetsGroups_[std::size_t(indexPath.row)];
    cell->imageView()->setImage(group->posterImage());
    cell->textLabel()->setText(group->name());
    cell->textLabel()->setFont(graphics::Font::system(16));
    cell->textLabel()->setTextColor(kNameColor);
    return cell;
}

std::optional<double> LumoPhotoAlbumsViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return kRowHeight;
}

void LumoPhotoAlbumsViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Deselected before the checks, so the row loses its highlight even when no delegate is set
    // and the screen stays open.
    table.deselectRow(indexPath, true);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= assetsGroups_.size())
        return;
    auto delegate = this->delegate();
    if (!delegate)
        return;
    delegate->didSelectedAssetsGroup(assetsGroups_[std::size_t(indexPath.row)]);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}
