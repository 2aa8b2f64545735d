#pragma once

// The school choice of the school edition, opened from the login forms' school field. It
// locates the phone, turns the position into a province by reverse geocoding and lists the
// cooperating schools of that province (the "当前省份:" tip row on top, with a "选择" button
// for the province picker once locating has ended); search and selection are the school
// list's. A bottom bar opens the trial registration instead.
//
// What it guarantees:
// - A position without a province (no placemark, or one without an administrative area) is a
//   locating failure: the tip reads "定位失败，请手动选择" with its button, the indicator stops
//   and the failure hint shows.
// - A failed province request shows the same tip; a successful one removes the failure hint.
// - The delegate hears didSelectSendSignal whenever the screen disappears.
#include "login/LumoChooseSchoolViewController.h"
#include "login/LumoKestrumChooseSchoolBottomView.h"

#include "platform/devices/location/Geocoder.h"
#include "platform/devices/location/LocationManager.h"
#include "platform/kit/overlays/AlertController.h"

#include <atomic>
#include <memory>
#include <string>

namespace kit {
class Button;
class ImageView;
class Label;
} // namespace kit

class LumoKestrumChooseSchoolViewController : public LumoChooseSchoolViewController,
                                              public SchoolCellDelegate,
                                              public LumoKestrumChooseSchoolBottomViewDelegate,
                                              public devices::LocationManagerDelegate,
                                              public kit::AlertDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoKestrumChooseSchoolViewController, "LumoKestrumChooseSchoolViewController", LumoChooseSchoolViewController)
public:
    static constexpr int kLocationAlertTag = 956;
    static constexpr double kBottomBarHeight = 50;
    static constexpr const char* kLocationSettings = "prefs:root=LOCATION_SERVICES";
    // The class the bottom bar opens, made with {"initKestrumTryEntrance": true}.
    static constexpr const char* kTrialScreenClass = "LumoRegisterViewController";

    LumoKestrumChooseSchoolViewController() = default;
    ~LumoKestrumChooseSchoolViewController() override;

    // The first two characters of a province name (the whole name when shorter).
    static std::string provinceKey(const std::string& province);

    const std::shared_ptr<devices::LocationManager>& locationManager() const { return locationManager_; }
    const std::string& province() const { return province_; }
    // Observed: a new non-empty province requests its schools.
    void setProvince(std::string province);
    const std::string& cache() const { return cache_; }
    unsigned long tipType() const { return tipType_; }
    const std::shared_ptr<LumoKestrumChooseSchoolBottomView>& bottomView() const { return bottomView_; }
    const std::shared_ptr<kit::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<kit::ImageView>& failureImg() const { return failureImg_; }
    const std::shared_ptr<kit::Label>& failureLabel() const { return failureLabel_; }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // The schools of a province key (nothing for an empty key).
    void getJoinCompanyWithSearchString(const std::string& searchString, const std::string& province);

    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    void searchDisplayControllerWillBeginSearch(kit::SearchDisplayController& controller) override;
    void searchDisplayControllerDidBeginSearch(kit::SearchDisplayController& controller) override;
    void searchDisplayControllerDidEndSearch(kit::SearchDisplayController& controller) override;

    void didSelectButtonPassTipType(unsigned long tipType) override;
    void didSelectButtonSiganl() override;
    void didUpdateLocations(devices::LocationManager& manager, const std::vector<devices::Location>& locations) override;
    void didFailWithError(devices::LocationManager& manager, const devices::Error& error) override;
    void alertClickedButton(kit::AlertController& alert, long index) override;

private:
    std::shared_ptr<LumoKestrumChooseSchoolViewController> kestrumSelf();
    void locationFailure();
    void resultsIsNil();
    void removeFailureUI();
    void getFirstPage();

    std::shared_ptr<devices::LocationManager> locationManager_;
    devices::Geocoder geocoder_;
    std::string province_;
    std::string cache_;
    unsigned long tipType_ = SchoolCell::kTipLocating;
    std::shared_ptr<LumoKestrumChooseSchoolBottomView> bottomView_;
    std::shared_ptr<kit::Button> cancelButton_;
    std::shared_ptr<kit::ImageView> failureImg_;
    std::shared_ptr<kit::Label> failureLabel_;
    // Set by the first load, which may run off the main thread.
    std::atomic<bool> locatingStarted_{false};
};
