/*
 * Stands in for a map by drawing a fixed street pattern with an optional user marker. Setters
 * store their value and record the call in a log shared by all views; those that affect the
 * picture also ask for a redraw, and region or zoom changes notify the delegate too. The streets
 * depend only on the view's size, not on region or zoom, and the marker sits at the view's centre
 * plus an offset, whatever the coordinates.
 */
#include "platform/outside/MapView.h"

#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/graphics/Context.h"

#include <algorithm>
#include <cmath>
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

// A few city blocks drawn in place of tiles, so the map reads as a map: land, a park, a river
// with its bank, side streets and one main road past the centre.
void drawStreets(graphics::Context& context, const kit::Rect& area)
{
    const double w = area.width();
    const double h = area.height();
    context.saveGState();
    context.setFillColor(graphics::Color::rgb(244, 242, 236));
    context.fillRect(area);

    // Buildings: a footprint inset in each block between the streets.
    constexpr double kStreetGap = 120;
    constexpr double kRowGap = 92;
    // The main road runs along the street just under the centre.
    const double road = area.midY() + 22;
    // Starts the rows at or above the top edge and in step with the main road, so one street falls
    // exactly under it. With midY 200 the road is at 222, firstRow is -54, and the rows follow at
    // 38, 130 and 222.
    const double firstRow = std::fmod(road, kRowGap) - kRowGap;
    context.setFillColor(graphics::Color::rgb(232, 228, 220));
    for (double x = 34; x < w; x += kStreetGap)
        for (double y = firstRow; y < h; y += kRowGap) {
            // In the first column the two buildings span x 46 to 114 and 120 to 140, between the
            // streets at 22 and 142.
            context.fillRect({x + 12, y + 14, kStreetGap - 52, kRowGap - 50});
            context.fillRect({x + kStreetGap - 34, y + 14, 20, kRowGap - 32});
        }

    // The park fills the top left block.
    context.setFillColor(graphics::Color::rgb(204, 232, 192));
    // Painted after the buildings so that it covers those in its block.
    context.fillRect({22, firstRow, kStreetGap, kRowGap});

    // The river across the lower right corner, its bank a shade lighter.
    const auto river = [&](double offset) {
        // The offset shifts the curve vertically. The bank is filled first at -8 and the river
        // over it at 0, leaving an 8-unit strip of bank visible. The shape runs 10 units past the
        // right and bottom edges so no gap shows there.
        context.beginPath();
        context.moveTo({w * 0.45, h + offset});
        context.addCurveTo({w * 0.65, h * 0.78 + offset}, {w * 0.85, h * 0.92 + offset}, {w + 10, h * 0.62 + offset});
        context.addLineTo({w + 10, h + 10});
        context.closePath();
        context.fillPath();
    };
    context.setFillColor(graphics::Color::rgb(214, 232, 222));
    river(-8);
    context.setFillColor(graphics::Color::rgb(168, 210, 240));
    river(0);

    // Side streets.
    context.setStrokeColor(graphics::Color::white());
    // Drawn after the river, so the streets cross over it like bridges.
    context.setLineWidth(9);
    for (double x = 22; x < w; x += kStreetGap)
        context.strokeLine({x, 0}, {x, h});
    for (double y = firstRow; y < h; y += kRowGap)
        context.strokeLine({0, y}, {w, y});

    // The main road: a yellow band with a darker edge.
    context.setStrokeColor(graphics::Color::rgb(238, 200, 120));
    // A 13-wide band over a 17-wide one leaves a 2-unit edge on each side.
    context.setLineWidth(17);
    context.strokeLine({0, road}, {w, road});
    context.setStrokeColor(graphics::Color::rgb(255, 226, 150));
    context.setLineWidth(13);
    context.strokeLine({0, road}, {w, road});
    context.restoreGState();
}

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
    // Only the parts present are taken over, so an update with just a heading turns the marker
    // without losing its position. The log entry below lists only what this call brought.
    if (userLocation.location)
        userLocation_.location = userLocation.location;
    if (userLocation.heading)
        userLocation_.heading = userLocation.heading;
    foundation::Json arguments = foundation::Json::object();
    // The comma joins both assignments into one statement, so the condition covers the longitude
    // as well.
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
    // A negative true heading counts as unavailable: -1 with a magnetic heading of 90 gives 90.
    // The result is in degrees.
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
    // Clamped before recording, so the log shows the level applied rather than the one asked for.
    zoomLevel_ = std::clamp(level, kMinZoomLevel, kMaxZoomLevel);
    mapCallLog().record("setZoomLevel", {{"level", zoomLevel_}});
    tellRegionChanged();
}

void MapView::tellRegionChanged()
{
    setNeedsDisplay();
    // Called directly, before the setter returns, and also when the new value equals the old one.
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
    drawStreets(context, area);
    if (!showsUserLocation_ || !userLocation_.location)
        return;
    const kit::Point centre{area.midX() + displayParam_.locationViewOffsetX, area.midY() + displayParam_.locationViewOffsetY};
    if (displayParam_.isAccuracyCircleShow) {
        // The accuracy serves directly as the radius, unscaled by zoom. The floor of 12 is half
        // the marker's side, so the circle never gets smaller than the marker: 5 gives 12, 40
        // stays 40.
        const double radius = std::max(12.0, userLocation_.location->horizontalAccuracy);
        context.setFillColor(graphics::Color::rgb(21, 139, 224, 0.15));
        context.fillEllipse({centre.x - radius, centre.y - radius, radius * 2, radius * 2});
    }
    context.saveGState();
    // Moving the origin to the centre before rotating makes the marker, whose rectangle is centred
    // on zero, turn about its own middle.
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
    // Longitude is printed before latitude. The size limit cuts off text too long for the buffer.
    std::snprintf(text, sizeof text, "centre %.6f,%.6f zoom %g user %s tracking %d", region_.center.longitude,
        region_.center.latitude, zoomLevel_, showsUserLocation_ ? "shown" : "hidden", int(trackingMode_));
    return text;
}

devices::CallLog& MapView::calls() { return mapCallLog(); }

// Clears the log shared by all views; each view's own state stays.
void MapView::reset() { mapCallLog().clear(); }

} // namespace outside
