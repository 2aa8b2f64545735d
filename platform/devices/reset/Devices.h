#pragma once

// Back to a fresh device between tests: every stand-in of this library forgets its settings,
// injected errors, recorded calls and the objects it reports to.
namespace devices {

void resetAll();

} // namespace devices
