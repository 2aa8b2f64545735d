#pragma once

// The stand-ins of this library keep what was called and injected between calls, like the
// clients they stand for. Tests put every one of them back to its first state before and after
// each case, so nothing leaks from one case into the next.
namespace outside {

void resetStandIns();

} // namespace outside
