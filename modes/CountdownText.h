#pragma once
#include <string>

/// Writes a reload countdown into `out` as minutes and seconds, each of two digits at least
/// ("05:00" for 300, "04:59" for 299.5, "01:01" for 61): whole minutes and whole seconds,
/// floored. Negative and not-a-number times read "00:00"; a huge one is capped so that the
/// minutes fit. `out` is reused, so a countdown refreshed every frame allocates nothing.
void WriteCountdownText(float seconds, std::string& out);
