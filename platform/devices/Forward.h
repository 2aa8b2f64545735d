#pragma once

// Forward declarations of the devices library, so headers can stay light.
namespace devices {

class AudioSession;
class BluetoothManager;
class BluetoothManagerDelegate;
class CallLog;
class Geocoder;
class LocationManager;
class LocationManagerDelegate;
class LocationSource;
struct Call;
struct Coordinate;
struct Error;
struct Heading;
struct Location;
struct Placemark;

} // namespace devices
