#pragma once

// Forward declarations of the foundation library, so headers can stay light.
namespace foundation {

class AppFolders;
class Clock;
class DispatchGroup;
class DispatchQueue;
class NotificationCenter;
class RunLoop;
class Terminator;
class Timer;
struct Notification;

} // namespace foundation
