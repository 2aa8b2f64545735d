#pragma once

// The map view: a stand-in that draws a few city blocks in place of tiles. It shows a region
// (centre and span) at a zoom level, and a user-location layer: the user's position from
// updateLocationData drawn as a custom image at the centre of the view, turned by the heading
// when asked, with no accuracy circle and no offset unless set. It is told when its screen
// appears and disappears, has a delegate told of region changes, and reports its state to tests
// (stateDescription, calls()). Main thread only.
#include "platform/devices/CallLog.h"
#include "platform/devices/location/Location.h"
#include "platform/graphics/Image.h"
#include "platform/kit/View.h"
#include "platform/outside/MapLocationService.h"

#include <memory>
#include <optional>
#include <string>

namespace outside {

enum class MapType { Standard = 0, Satellite = 1 };
enum class UserTrackingMode { None = 0, Follow = 1, FollowWithHeading = 2 };

struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    bool operator==(const CoordinateSpan&) const = default;
};

struct CoordinateRegion {
    devices::Coordinate center;
    CoordinateSpan span;
    bool operator==(const CoordinateRegion&) const = default;
};

// How the user-location layer looks.
struct LocationViewDisplayParam {
    graphics::Image locationViewImage;
    bool isRotateAngleValid = false;  // turns with the heading
    bool isAccuracyCircleShow = true;
    double locationViewOffsetX = 0;
    double locationViewOffsetY = 0;
};

class MapView;

class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    virtual void regionDidChange(MapView&) {}
};

class MapView : public kit::View {
public:
    static constexpr double kMinZoomLevel = 3;
    static constexpr double kMaxZoomLevel = 21;
    static constexpr graphics::Color kBackgroundColor = graphics::Color::rgb(236, 233, 226);

    explicit MapView(const kit::Rect& frame = {});

    MapType mapType() const { return mapType_; }
    void setMapType(MapType type) { mapType_ = type; }
    UserTrackingMode userTrackingMode() const { return trackingMode_; }
    void setUserTrackingMode(UserTrackingMode mode);
    bool showsUserLocation() const { return showsUserLocation_; }
    void setShowsUserLocation(bool shows);
    const LocationViewDisplayParam& locationViewDisplayParam() const { return displayParam_; }
    void updateLocationViewWithParam(LocationViewDisplayParam param);

    // The user's position and heading for the user-location layer.
    void updateLocationData(const UserLocation& userLocation);
    const UserLocation& userLocation() const { return userLocation_; }
    // The angle the marker is drawn at, in degrees: the heading when the layer turns with it.
    double markerRotation() const;

    const CoordinateRegion& region() const { return region_; }
    void setRegion(const CoordinateRegion& region, bool animated = false);
    double zoomLevel() const { return zoomLevel_; }
    // Clamped to 3 ... 21.
    void setZoomLevel(double level);

    std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<MapViewDelegate>& delegate) { delegate_ = delegate; }
    void clearDelegate() { delegate_.reset(); }

    void viewWillAppear();
    void viewWillDisappear();
    bool isAppeared() const { return appeared_; }

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;
    std::string stateDescription() const override;

    // Every call made to map views, in order.
    static devices::CallLog& calls();
    static void reset();

private:
    void tellRegionChanged();

    MapType mapType_ = MapType::Standard;
    UserTrackingMode trackingMode_ = UserTrackingMode::None;
    bool showsUserLocation_ = false;
    LocationViewDisplayParam displayParam_;
    UserLocation userLocation_;
    CoordinateRegion region_;
    double zoomLevel_ = 12;
    bool appeared_ = false;
    std::weak_ptr<MapViewDelegate> delegate_;
};

} // namespace outside
