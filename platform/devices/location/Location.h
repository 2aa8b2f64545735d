#pragma once

// The values the location services hand out: a position fix, a compass heading and a
// placemark, with the phone's numbers for accuracies, the distance filter, authorisation
// states and error codes.
#include <string>

namespace devices {

// Desired accuracies in metres; the two "best" ones are negative, as on the phone.
namespace LocationAccuracy {
inline constexpr double kBestForNavigation = -2;
inline constexpr double kBest = -1;
inline constexpr double kNearestTenMeters = 10;
inline constexpr double kHundredMeters = 100;
inline constexpr double kKilometer = 1000;
inline constexpr double kThreeKilometers = 3000;
} // namespace LocationAccuracy

// A distance filter that lets every fix through.
inline constexpr double kDistanceFilterNone = -1;

enum class LocationAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, AuthorizedAlways = 3,
    AuthorizedWhenInUse = 4 };

// Codes of the location errors.
namespace LocationErrorCode {
inline constexpr int kUnknown = 0;
inline constexpr int kDenied = 1;
inline constexpr int kGeocodeFoundNoResult = 8;
} // namespace LocationErrorCode

struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Coordinate&) const = default;
};

struct Location {
    Coordinate coordinate;
    double altitude = 0;
    // Radius of uncertainty in metres; negative means the fix is not valid.
    double horizontalAccuracy = 5;
    double verticalAccuracy = 5;
    // Seconds since 1970 on the clock; 0 is stamped with the time of delivery.
    double timestamp = 0;
    bool operator==(const Location&) const = default;
};

struct Heading {
    // Degrees from north, 0 to 359.9; trueHeading is negative when it is not known.
    double magneticHeading = 0;
    double trueHeading = 0;
    double headingAccuracy = 5;
    double timestamp = 0;
    bool operator==(const Heading&) const = default;
};

// What reverse geocoding says of a position.
struct Placemark {
    std::string name;
    // The province or state.
    std::string administrativeArea;
    Coordinate coordinate;
    bool operator==(const Placemark&) const = default;
};

} // namespace devices
