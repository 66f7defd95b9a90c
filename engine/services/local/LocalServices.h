#pragma once
#include <string>

#include "engine/services/Services.h"

namespace engine {

/// The local backends of every outside service: the analytics, reporting, attribution and social
/// services append to one shared `analytics.jsonl` in `dataDir` (created when missing), and the
/// haptics are a `RecordingHaptics`.
Services MakeLocalServices(const std::string& dataDir);

}  // namespace engine
