#pragma once

// Whether the user lets the application use a device service, with the phone's numbers. The
// photo library and the camera share them.
namespace devices {

enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// Restricted and denied refuse; not determined asks first, authorised allows.
inline bool isRefused(AuthorizationStatus status)
{
    return status == AuthorizationStatus::Restricted || status == AuthorizationStatus::Denied;
}

} // namespace devices
