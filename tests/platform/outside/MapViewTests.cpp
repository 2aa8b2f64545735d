// The map view stand-in: region, zoom level (clamped), the user-location layer turned by the
// heading, appearance calls, the delegate told of region changes, and its state for tests.
#include "tests/platform/outside/OutsideTest.h"

#include "platform/outside/MapView.h"

#include <gtest/gtest.h>

namespace outsidetest {
namespace {

using outside::MapView;

class MapViewTest : public OutsideTest {};

TEST_F(MapViewTest, RegionZoomAndTheUserLayer)
{
    struct Recorder : outside::MapViewDelegate {
        void regionDidChange(MapView&) override { ++changes; }
        int changes = 0;
    };
    auto recorder = std::make_shared<Recorder>();
    auto map = std::make_shared<MapView>(kit::Rect{0, 0, 375, 275});
    map->setDelegate(recorder);
    map->setRegion({{30.25, 120.5}, {1e-9, 1e-9}});
    // Pairs of the level asked for and the level kept. The range runs from 3 to 21: 25 is cut to
    // 21 and 1 is raised to 3, while 12.5 stays, so levels need not be whole.
    const std::pair<double, double> zooms[] = {{21, 21}, {25, 21}, {1, 3}, {12.5, 12.5}};
    for (const auto& [asked, got] : zooms) {
        map->setZoomLevel(asked);
        EXPECT_EQ(map->zoomLevel(), got) << asked;
    }
    // One change from setRegion and one from each of the four zoom calls make five; a clamped
    // level is reported as well.
    EXPECT_EQ(recorder->changes, 5);
    EXPECT_EQ(map->region().center, (devices::Coordinate{30.25, 120.5}));
    // The text puts the longitude before the latitude, the reverse of the coordinate's own order,
    // and shows the last zoom level set.
    EXPECT_EQ(map->stateDescription(), "centre 120.500000,30.250000 zoom 12.5 user hidden tracking 0");

    outside::UserLocation user;
    // The negative second value means that the true heading is not known, so the magnetic 90 is
    // used for the turn.
    user.heading = devices::Heading{90, -1};
    map->updateLocationData(user);
    EXPECT_EQ(map->markerRotation(), 0) << "the layer does not turn until asked";
    outside::LocationViewDisplayParam param;
    param.isRotateAngleValid = true;
    param.isAccuracyCircleShow = false;
    // Turning on the rotation applies the heading already held, without a new updateLocationData.
    map->updateLocationViewWithParam(param);
    EXPECT_EQ(map->markerRotation(), 90);
    user.heading = devices::Heading{90, 45};
    user.location = devices::Location{{30.25, 120.5}};
    map->updateLocationData(user);
    EXPECT_EQ(map->markerRotation(), 45) << "the true heading when known";
    map->setShowsUserLocation(true);
    map->viewWillAppear();
    EXPECT_TRUE(map->isAppeared());
    map->viewWillDisappear();
    map->clearDelegate();
    map->setZoomLevel(10);
    EXPECT_EQ(recorder->changes, 5) << "a cleared delegate hears nothing";
    EXPECT_FALSE(map->isAppeared());
    EXPECT_EQ(MapView::calls().count("viewWillAppear"), 1u);
    // The log keeps the magnetic heading of 90, although the marker was turned by the true heading
    // of 45.
    EXPECT_EQ(MapView::calls().last("updateLocationData")->arguments,
        (foundation::Json{{"latitude", 30.25}, {"longitude", 120.5}, {"heading", 90.0}}));
}

} // namespace
} // namespace outsidetest
