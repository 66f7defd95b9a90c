#pragma once
#include <memory>
#include <string>

#include "engine/services/Services.h"
#include "engine/services/local/LocalAdOptions.h"
#include "engine/services/local/LocalRemoteSettings.h"

namespace engine {

/// The local backends of every outside service: the analytics, reporting, attribution, social
/// and advert services append to one shared `analytics.jsonl` in `dataDir` (created when
/// missing), the advert service is a `LocalAdNetwork` with `ads`, and the haptics are a
/// `RecordingHaptics`. The advert settings are left empty: the local network needs none. The
/// primary analytics service answers its remote settings with `remote`.
Services MakeLocalServices(const std::string& dataDir, const LocalAdOptions& ads = {},
                           LocalRemoteSettings remote = {});

class JsonLinesFile;
/// The same local backends writing their lines to `out` (a file or a sink) instead.
Services MakeLocalServices(std::shared_ptr<JsonLinesFile> out, const LocalAdOptions& ads = {},
                           LocalRemoteSettings remote = {});

}  // namespace engine
