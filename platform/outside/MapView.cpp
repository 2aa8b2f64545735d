#include "platform/outside/MapView.h"

#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/graphics/Context.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

namespace outside {

namespace {

devices::CallLog& mapCallLog()
{
    // Never destroyed: a view that outlives main may still record a call.
    static auto* calls = new devices::CallLog();
    return *calls;
}

constexpr double kMarkerSide = 24;

} // namespace

MapView::MapView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(kBackgroundColor);
    setClipsToBounds(true);
}

void MapView::setUserTrackingMode(UserTrackingMode mode)
{
    trackingMode_ = mode;
    mapCallLog().record("setUserTrackingMode", {{"mode", int(mode)}});
}

void MapView::setShowsUserLocation(bool shows)
{
    showsUserLocation_ = shows;
    mapCallLog().record("setShowsUserLocation", {{"shows", shows}});
    setNeedsDisplay();
}

void MapView::updateLocationViewWithParam(LocationViewDisplayParam param)
{
    displayParam_ = std::move(param);
    mapCallLog().record("updateLocationViewWithParam", {{"rotates", displayParam_.isRotateAngleValid},
                                                           {"accuracyCircle", displayParam_.isAccuracyCircleShow}});
    setNeedsDisplay();
}

void MapView::updateLocationData(const UserLocation& userLocation)
{
    LUMO_ASSERT_MAIN_THREAD();
    if (userLocation.location)
        userLocation_.location = userLocation.location;
    if (userLocation.heading)
        userLocation_.heading = userLocation.heading;
    foundation::Json arguments = foundation::Json::object();
    if (userLocation.location)
        arguments["latitude"] = userLocation.location->coordinate.latitude,
        arguments["longitude"] = userLocation.location->coordinate.longitude;
    if (userLocation.heading)
        arguments["heading"] = userLocation.heading->magneticHeading;
    mapCallLog().record("updateLocationData", std::move(arguments));
    setNeedsDisplay();
}

double MapView::markerRotation() const
{
    if (!displayParam_.isRotateAngleValid || !userLocation_.heading)
        return 0;
    const auto& heading = *userLocation_.heading;
    return heading.trueHeading >= 0 ? heading.trueHeading : heading.magneticHeading;
}

void MapView::setRegion(const CoordinateRegion& region, bool animated)
{
    region_ = region;
    mapCallLog().record("setRegion", {{"latitude", region.center.latitude}, {"longitude", region.center.longitude},
                                         {"latitudeDelta", region.span.latitudeDelta},
                                         {"longitudeDelta", region.span.longitudeDelta}, {"animated", animated}});
    tellRegionChanged();
}

void MapView::setZoomLevel(double level)
{
    zoomLevel_ = std::clamp(level, kMinZoomLevel, kMaxZoomLevel);
    mapCallLog().record("setZoomLevel", {{"level", zoomLevel_}});
    tellRegionChanged();
}

void MapView::tellRegionChanged()
{
    setNeedsDisplay();
    if (auto delegate = delegate_.lock())
        delegate->regionDidChange(*this);
}

void MapView::viewWillAppear()
{
    appeared_ = true;
    mapCallLog().record("viewWillAppear");
}

void MapView::viewWillDisappear()
{
    appeared_ = false;
    mapCallLog().record("viewWillDisappear");
}

void MapView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    const kit::Rect area = bounds();
    // A plain street grid, so the map reads as a map.
    context.saveGState();
    context.setStrokeColor(graphics::Color::rgb(228, 228, 228));
    context.setLineWidth(4);
    for (double x = 40; x < area.width(); x += 110)
        context.strokeLine({x, 0}, {x, area.height()});
    for (double y = 55; y < area.height(); y += 90)
        context.strokeLine({0, y}, {area.width(), y});
    context.restoreGState();
    if (!showsUserLocation_ || !userLocation_.location)
        return;
    const kit::Point centre{area.midX() + displayParam_.locationViewOffsetX, area.midY() + displayParam_.locationViewOffsetY};
    if (displayParam_.isAccuracyCircleShow) {
        const double radius = std::max(12.0, userLocation_.location->horizontalAccuracy);
        context.setFillColor(graphics::Color::rgb(21, 139, 224, 0.15));
        context.fillEllipse({centre.x - radius, centre.y - radius, radius * 2, radius * 2});
    }
    context.saveGState();
    context.translate(centre.x, centre.y);
    context.rotate(markerRotation() * std::numbers::pi / 180);
    const kit::Rect marker{-kMarkerSide / 2, -kMarkerSide / 2, kMarkerSide, kMarkerSide};
    if (!displayParam_.locationViewImage.isNull()) {
        context.drawImage(displayParam_.locationViewImage, marker);
    } else {
        context.setFillColor(graphics::Color::rgb(21, 139, 224));
        context.fillEllipse(marker);
    }
    context.restoreGState();
}

std::string MapView::stateDescription() const
{
    char text[256];
    std::snprintf(text, sizeof text, "centre %.6f,%.6f zoom %g user %s tracking %d", region_.center.longitude,
        region_.center.latitude, zoomLevel_, showsUserLocation_ ? "shown" : "hidden", int(trackingMode_));
    return text;
}

devices::CallLog& MapView::calls() { return mapCallLog(); }

void MapView::reset() { mapCallLog().clear(); }

} // namespace outside
