#pragma once

// The clock-in screen, first tab of the clock-in page: a map centred on the user's position
// (outside::MapView), the address found for it in a header with a refresh button, and one large
// round button titled with the sign-in definition open at the present time of day ("打卡"
// without one). Each appearance and each refresh takes a new fix from the shared location
// service; the address comes from the reverse geocoder. A tap sends the last position
// ("longitude,latitude", six decimals) and its address to task/userTaskSignIn and shows the
// answer's message. A fix without an address, or a location error, stops the spin with
// "定位失败，请稍后再试" and forgets the earlier position, so an old position is never sent as the
// current one; denied access also shows "当前无定位权限". Main thread only.
#include "workbench/signin/LumoWorkbenchSignInJSONModel.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/devices/Error.h"
#include "platform/foundation/loop/Signal.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/outside/MapLocationService.h"
#include "platform/outside/MapView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LumoWorkbenchSignInClockHeaderViewDelegate {
public:
    virtual ~LumoWorkbenchSignInClockHeaderViewDelegate() = default;
    virtual void didSelectButton(kit::Button& button) = 0;
};

class LumoWorkbenchSignInClockHeaderView : public kit::View {
public:
    static constexpr double kHeight = 50;
    static constexpr const char* kLocatingText = "定位中...";
    static constexpr const char* kFailureText = "定位失败，请稍后再试";
    static constexpr const char* kRotationKey = "RotationAnimation";
    static constexpr double kStopDelay = 1.618;

    explicit LumoWorkbenchSignInClockHeaderView(const kit::Rect& frame);

    const std::string& location() const { return location_; }
    // Shows the address and stops the spin.
    void setLocation(const std::string& location);
    const std::shared_ptr<kit::Label>& locationLabel() const { return locationLabel_; }
    const std::shared_ptr<kit::Button>& locationButton() const { return locationButton_; }
    void setDelegate(const std::shared_ptr<LumoWorkbenchSignInClockHeaderViewDelegate>& delegate) { delegate_ = delegate; }
    double duration() const { return 0.5; }

    void startAnimation();
    // Removes the spin 1.618 s later, then runs the block.
    void stopAnimationByCompletion(std::function<void()> completion);
    void locationFailure();
    bool isSpinning() const;
    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    void sizeLabel();

    std::string location_;
    std::shared_ptr<kit::Label> locationLabel_;
    std::shared_ptr<kit::Button> locationButton_;
    std::weak_ptr<LumoWorkbenchSignInClockHeaderViewDelegate> delegate_;
};

class LumoWorkenchSignInClockCellDelegate {
public:
    virtual ~LumoWorkenchSignInClockCellDelegate() = default;
    virtual void startSignIn() = 0;
};

class LumoWorkenchSignInClockCell : public kit::TableViewCell {
public:
    static constexpr double kHeight = 196;
    static constexpr double kButtonSide = 130;

    static std::shared_ptr<LumoWorkenchSignInClockCell> initWithInfo(const std::shared_ptr<TaskSignDefineVo>& defineVo);

    const std::shared_ptr<TaskSignDefineVo>& defineVo() const { return defineVo_; }
    const std::shared_ptr<kit::Button>& locationbutton() const { return locationbutton_; }
    void setDelegate(const std::shared_ptr<LumoWorkenchSignInClockCellDelegate>& delegate) { delegate_ = delegate; }

private:
    void setup();

    std::shared_ptr<TaskSignDefineVo> defineVo_;
    std::shared_ptr<kit::Button> locationbutton_;
    std::weak_ptr<LumoWorkenchSignInClockCellDelegate> delegate_;
};

class LumoWorkbenchSignInClockViewController : public RefreshTableViewController,
                                               public LumoWorkbenchSignInClockHeaderViewDelegate,
                                               public LumoWorkenchSignInClockCellDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoWorkbenchSignInClockViewController, "LumoWorkbenchSignInClockViewController", RefreshTableViewController)
public:
    static constexpr double kMapHeight = 275;
    static constexpr double kZoomLevel = 21;
    static constexpr double kSpan = 1e-9;
    static constexpr const char* kNoPermissionText = "当前无定位权限";

    // A position and the address found for it.
    struct AddressedLocation {
        devices::Location location;
        std::string address;
    };
    using AddressSignal = foundation::Signal<AddressedLocation>;

    LumoWorkbenchSignInClockViewController() = default;
    ~LumoWorkbenchSignInClockViewController() override;

    // The address of a fix: the first placemark's name, sent once with the fix's position, then
    // completed; a fix without a position, an error or a nameless placemark completes without a
    // value.
    static AddressSignal signal_reverseGeocodeLocationUserLocation(const outside::UserLocation& userLocation);
    // Installs the workbench's geocoding for the form screens' location fields.
    static void installFormGeocoding();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The table keeps its place under the map: a container does not resize it.
    kit::TableView* pageTableView() const override { return nullptr; }
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    void startMapLocation();
    void stopMapLocation();
    // Centres the map on the fix, then looks its address up.
    void didUpdateUserLocation(const outside::UserLocation& fix);
    void didFailToLocateUserWithError(const devices::Error& error);
    void startSignIn() override;
    void signInRequestWithLocation(const devices::Location& location, const std::string& address);
    void didSelectButton(kit::Button& button) override;

    const std::shared_ptr<outside::MapView>& mapView() const { return mapView_; }
    const std::shared_ptr<LumoWorkbenchSignInClockHeaderView>& headerView() const { return headerView_; }
    const std::optional<AddressedLocation>& locationDictionary() const { return locationDictionary_; }
    const std::shared_ptr<TaskSignDefineVo>& defineVo() const { return defineVo_; }

    long numberOfSections(kit::TableView&) override { return 1; }
    long numberOfRows(kit::TableView&, long) override { return 1; }
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<LumoWorkenchSignInClockCell> createCellByTableView();
    void showAddress(const AddressedLocation& found);
    void addressNotFound();

    std::shared_ptr<outside::MapView> mapView_;
    std::shared_ptr<LumoWorkbenchSignInClockHeaderView> headerView_;
    std::optional<AddressedLocation> locationDictionary_;
    std::shared_ptr<TaskSignDefineVo> defineVo_;
    std::vector<foundation::Disposable> subscriptions_;
    foundation::Disposable lookup_;
    LumoTransferKeeper transfers_;
};
