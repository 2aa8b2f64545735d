#pragma once

// Names a position fix for the location fields of a form. The form screens ask it for every fix
// they asked for; the field workbench installs its own geocoding at start-up. By default the
// device's geocoder is asked and the name of its first placemark is sent once, then the signal
// completes; a fix without a position, a geocoding error or a first placemark without a name
// completes without a value. Main thread only.
#include "platform/foundation/loop/Signal.h"
#include "platform/outside/MapLocationService.h"

#include <functional>
#include <string>

class LumoMixTaskReverseGeocoding {
public:
    using NameSignal = foundation::Signal<std::string>;
    using Geocoding = std::function<NameSignal(const outside::UserLocation& fix)>;

    // The installed geocoding, else the default.
    static NameSignal signal_reverseGeocodeLocationUserLocation(const outside::UserLocation& fix);
    // Installs a geocoding; an empty one restores the default.
    static void setGeocoding(Geocoding geocoding);

    // The default: the first placemark's name of devices::Geocoder.
    static NameSignal firstPlacemarkName(const outside::UserLocation& fix);
};
