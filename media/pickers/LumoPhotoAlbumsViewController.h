#pragma once

// The album list of the multi-image picker ("切换图库"): one 80-point row per album with its
// poster picture and name. Its page query answers at once with an empty page, so the list
// shows the albums it was given and never asks a service. A tap hands the album to the
// delegate (held weakly) and goes back.
//
// Made with initWithAssetsGroups it shows those albums; made plainly it reads the albums of the
// library, saved photos, photo stream and album kinds itself (those holding assets, in that
// order) when its view loads.
#include "ui/lists/RefreshTableViewController.h"

#include "platform/devices/photos/AssetsGroup.h"

#include <memory>
#include <vector>

class LumoPhotoAlbumsViewControllerDelegate {
public:
    virtual ~LumoPhotoAlbumsViewControllerDelegate() = default;
    virtual void didSelectedAssetsGroup(const std::shared_ptr<devices::AssetsGroup>& /*group*/) {}
};

class LumoPhotoAlbumsViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(LumoPhotoAlbumsViewController, "LumoPhotoAlbumsViewController", RefreshTableViewController)
public:
    static constexpr double kRowHeight = 80;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);

    LumoPhotoAlbumsViewController() = default;
    static std::shared_ptr<LumoPhotoAlbumsViewController> initWithAssetsGroups(
        std::vector<std::shared_ptr<devices::AssetsGroup>> groups);

    const std::vector<std::shared_ptr<devices::AssetsGroup>>& assetsGroups() const { return assetsGroups_; }
    std::shared_ptr<LumoPhotoAlbumsViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoPhotoAlbumsViewControllerDelegate>& delegate) { delegate_ = delegate; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    void loadOwnAlbums();

    std::vector<std::shared_ptr<devices::AssetsGroup>> assetsGroups_;
    bool hasGroups_ = false;
    std::weak_ptr<LumoPhotoAlbumsViewControllerDelegate> delegate_;
};
