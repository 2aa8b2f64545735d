#pragma once

// Forward declarations of the outside-services library, so headers can stay light.
namespace outside {

class CrashReporter;
class PushClient;
class RangingClient;
class ShareClient;
class ShareResponseReceiver;
class Uuid;
struct Beacon;
struct BeaconRegion;
struct CrashReporterConfig;
struct ServiceError;
struct ShareResponse;
struct WebPageMessage;

} // namespace outside
