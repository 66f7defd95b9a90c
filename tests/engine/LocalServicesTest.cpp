#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/services/local/JsonLinesFile.h"
#include "engine/services/local/LocalServices.h"
#include "engine/services/local/RecordingHaptics.h"
#include "tests/engine/TempDir.h"

using namespace engine;
using testing_support::ReadFileBytes;
using testing_support::TempDir;

namespace {

TEST(LocalServices, EveryServiceWritesItsExactLineToTheSharedFileInCallOrder) {
  TempDir dir;
  // Nothing in the test creates this folder, yet the file is read back from it below.
  const std::string dataDir = dir / "data";
  Services services = MakeLocalServices(dataDir);
  int completions = 0, visibilityCalls = 0;

  EXPECT_FALSE(services.social->IsInitialized());
  services.social->Initialize([&] { ++completions; }, [&](bool) { ++visibilityCalls; });
  EXPECT_TRUE(services.social->IsInitialized());
  // The completion callback has already run when Initialize returns, so no waiting or ticking is
  // needed.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(visibilityCalls, 0);
  services.social->ActivateApp();
  services.primary->Initialize();
  services.primary->DesignEvent("Game loaded:Level 1:D D0");
  services.reporting->ReportEvent("Game loaded", "{\"Level 1\":\"D D0\"}");
  // The two overloads leave different fields: ready-made JSON text is stored as an escaped string
  // under "json", while a map becomes an object under "map".
  services.reporting->ReportEvent("X", ServiceMap{{"D ", "D0"}});
  services.attribution->SendEvent("ads_viewed_x5", ServiceMap{});
  // The pairs are given b first but expected a first: keys come out sorted, whatever order the
  // caller used. The empty map above still writes its "map" field.
  services.attribution->SendEvent("two", ServiceMap{{"b", "2"}, {"a", "1"}});

  EXPECT_EQ(
      ReadFileBytes(dataDir + "/analytics.jsonl"),
      "{\"service\":\"social\",\"call\":\"initialize\"}\n"
      "{\"service\":\"social\",\"call\":\"activate\"}\n"
      "{\"service\":\"primary\",\"call\":\"initialize\"}\n"
      "{\"service\":\"primary\",\"call\":\"design\",\"id\":\"Game loaded:Level 1:D D0\"}\n"
      "{\"service\":\"reporting\",\"call\":\"event\",\"name\":\"Game loaded\","
      "\"json\":\"{\\\"Level 1\\\":\\\"D D0\\\"}\"}\n"
      "{\"service\":\"reporting\",\"call\":\"event\",\"name\":\"X\",\"map\":{\"D \":\"D0\"}}\n"
      "{\"service\":\"attribution\",\"call\":\"event\",\"name\":\"ads_viewed_x5\",\"map\":{}}\n"
      "{\"service\":\"attribution\",\"call\":\"event\",\"name\":\"two\","
      "\"map\":{\"a\":\"1\",\"b\":\"2\"}}\n");
}

TEST(LocalServices, ALaterRunAppendsToTheLinesOfTheEarlierOne) {
  TempDir dir;
  // Each set of services is a temporary that ends with its statement, so the second one opens a
  // file that already holds a line, as a later run would.
  MakeLocalServices(dir.Path().string()).primary->Initialize();
  MakeLocalServices(dir.Path().string()).primary->DesignEvent("again");
  EXPECT_EQ(ReadFileBytes(dir / "analytics.jsonl"),
            "{\"service\":\"primary\",\"call\":\"initialize\"}\n"
            "{\"service\":\"primary\",\"call\":\"design\",\"id\":\"again\"}\n");
}

TEST(JsonLinesFile, EachLineIsOnDiskAsSoonAsItIsWritten) {
  TempDir dir;
  JsonLinesFile file(dir / "out.jsonl");
  file.WriteLine({{"n", 1}});
  EXPECT_EQ(ReadFileBytes(dir / "out.jsonl"), "{\"n\":1}\n");  // the file is still open
  // Text that is not UTF-8 is replaced rather than thrown on.
  file.WriteLine({{"bad", std::string("\xFF")}});
  // The byte FF cannot occur in UTF-8. EF BF BD is the encoding of U+FFFD, the replacement
  // character. The JSON library's default is to throw on such text when it is written out.
  EXPECT_EQ(ReadFileBytes(dir / "out.jsonl"), "{\"n\":1}\n{\"bad\":\"\xEF\xBF\xBD\"}\n");
}

TEST(JsonLinesFile, AFileThatCannotBeOpenedIsNamedOnceAndItsLinesDropped) {
  TempDir dir;
  // The parent folder is not created, which is what makes the open fail.
  const std::string path = dir / "missing-dir/out.jsonl";
  // Must exist before the file object, so that a warning given while opening is captured too.
  LogCapture log;
  JsonLinesFile file(path);
  file.WriteLine({{"n", 1}});
  file.WriteLine({{"n", 2}});
  EXPECT_FALSE(file.IsOpen());
  // Two lines were written but one record is expected. The assert ends the test here because the
  // next checks index the first record.
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].level, LogLevel::Warning);
  EXPECT_NE(log.Records()[0].text.find(path), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RecordingHaptics, RecordsKindsInOrderAndCountsStops) {
  // The TempDir object ends with this statement. That does not matter here, as the test reads no
  // file and uses just the haptics.
  Services services = MakeLocalServices(TempDir().Path().string());
  services.haptics->Play(HapticKind::LightImpact);
  services.haptics->StopAll();
  services.haptics->Play(HapticKind::HeavyImpact);
  services.haptics->Play(HapticKind::LightImpact);
  services.haptics->StopAll();
  // The service is held through its interface, and the record can be read only from the concrete
  // type. The assert keeps a failed cast from being dereferenced.
  const auto* haptics = dynamic_cast<const RecordingHaptics*>(services.haptics.get());
  ASSERT_NE(haptics, nullptr);
  EXPECT_EQ(haptics->Played(),
            (std::vector<HapticKind>{HapticKind::LightImpact, HapticKind::HeavyImpact,
                                     HapticKind::LightImpact}));
  EXPECT_EQ(haptics->StopCount(), 2);
}

TEST(LocalServices, WithALineSinkTheLinesGoThereInTheFilesForm) {
  std::vector<std::string> lines;
  // The callback refers to lines, which is declared first and so outlives the sink. It copies each
  // view into a string, and the text arrives without the newline that the file form has.
  auto sink = std::make_shared<JsonLinesFile>(
      "analytics", [&](std::string_view line) { lines.emplace_back(line); });
  Services services = MakeLocalServices(sink);
  services.primary->Initialize();
  services.primary->DesignEvent("Game loaded:Level 1:D D0");
  // A sink with a callback counts as open although no file stands behind it.
  EXPECT_TRUE(sink->IsOpen());
  EXPECT_EQ(lines,
            (std::vector<std::string>{"{\"service\":\"primary\",\"call\":\"initialize\"}",
                                      "{\"service\":\"primary\",\"call\":\"design\",\"id\":\"Game "
                                      "loaded:Level 1:D D0\"}"}));
}

}  // namespace

TEST(RecordingHaptics, KeepsOnlyTheMostRecentAndCountsTheRest) {
  RecordingHaptics haptics;
  const size_t extra = 5;
  // Plays kKept + 5 kinds, so the five Failures, being oldest, are pushed out. The Success after
  // the loop pushes out one Selection, which makes six forgotten.
  for (size_t i = 0; i < RecordingHaptics::kKept + extra; ++i)
    haptics.Play(i < extra ? HapticKind::Failure : HapticKind::Selection);
  haptics.Play(HapticKind::Success);
  ASSERT_EQ(haptics.Played().size(), RecordingHaptics::kKept);
  EXPECT_EQ(haptics.ForgottenCount(), static_cast<long>(extra + 1));
  // The oldest went first: every Failure is gone, the newest is last.
  EXPECT_EQ(std::count(haptics.Played().begin(), haptics.Played().end(), HapticKind::Failure), 0);
  EXPECT_EQ(haptics.Played().back(), HapticKind::Success);
}
