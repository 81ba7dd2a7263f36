// The asset loader: listing by label across roots, typed loads, failures that say why,
// completion on a later frame.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/TestWav.h"
#include "platform/assets/AssetLoader.h"
#include "support/EngineFixture.h"

namespace {

using engine::AssetLocation;
using engine::AsyncStatus;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test gets two empty folders as the loader's roots, source first and generated second, so
// any order between roots seen in a test comes from this order. The engine owns the loader, and it
// advances only when a test runs frames, which is why every load below is followed by Frames.
class AssetLoaderTest : public EngineTest {
 protected:
  // The folders are declared before the loader, so both paths exist by the time this initializer
  // reads them. Moving the loader member above them would pass paths of folders not yet
  // constructed.
  AssetLoaderTest()
      : loader(engine.AddModule(std::make_unique<engine::AssetLoader>(
            engine.clock(), std::vector<std::filesystem::path>{source.path(), generated.path()}))) {}

  // Runs a whole listing in one call: asks, lets one frame pass and returns the locations by
  // value, so they outlive the handle. An empty folder argument means the listing covers the roots
  // in full.
  std::vector<AssetLocation> List(const std::string& label, const std::filesystem::path& folder = {}) {
    auto handle = loader.LoadResourceLocations(label, folder);
    Frames(1);
    EXPECT_TRUE(handle->isDone());
    return handle->result();
  }

  static std::vector<std::string> Keys(const std::vector<AssetLocation>& locations) {
    std::vector<std::string> keys;
    for (const auto& l : locations) keys.push_back(l.primaryKey);
    return keys;
  }

  // Reads "name" and the resolved path of "file", if the definition names one.
  static bool ReadNamed(const engine::AssetDocument& doc, std::string& out, std::string& error) {
    if (!doc.json().contains("name")) {
      error = "no name";
      return false;
    }
    out = doc.json()["name"].get<std::string>();
    if (doc.json().contains("file")) {
      // Resolve gives an empty optional when no file is found, which this reader turns into its
      // own error text.
      const auto resolved = doc.Resolve(doc.json()["file"].get<std::string>());
      if (!resolved) {
        error = "file missing";
        return false;
      }
      // Two steps up from the file is the root for a file one folder deep: generated/audio/a.wav
      // adds the name of the generated folder, which tells a test which root answered.
      out += "@" + resolved->parent_path().parent_path().filename().string();
    }
    return true;
  }

  TempFolder source;
  TempFolder generated;
  engine::AssetLoader& loader;
};

// The files are written as b before a, so the expected order can't come from the order of
// creation. The file c comes last because its root is second, and the level file has no labels at
// all and is passed over.
TEST_F(AssetLoaderTest, ListsDefinitionsOfALabelByRootThenPath) {
  WriteTextFile(source / "audio/b.json", R"({"labels": ["AudioClips"]})");
  WriteTextFile(source / "audio/a.json", R"({"labels": ["Other", "AudioClips"]})");
  WriteTextFile(source / "levels/level1.json", R"({"boards": []})");
  WriteTextFile(source / "audio/other.json", R"({"labels": ["Other"]})");
  WriteTextFile(generated / "audio/c.json", R"({"labels": ["AudioClips"]})");

  const auto found = List("AudioClips");

  EXPECT_THAT(Keys(found), ElementsAre("audio/a.json", "audio/b.json", "audio/c.json"));
  EXPECT_THAT(found[0].labels, ElementsAre("Other", "AudioClips"));
  EXPECT_EQ(found[2].file, generated / "audio/c.json");
  EXPECT_TRUE(List("NoSuchLabel").empty());
}

TEST_F(AssetLoaderTest, ListingInAFolderReadsNothingOutsideIt) {
  WriteTextFile(source / "audio/a.json", R"({"labels": ["AudioClips"]})");
  WriteTextFile(source / "audio/more/b.json", R"({"labels": ["AudioClips"]})");
  WriteTextFile(generated / "audio/c.json", R"({"labels": ["AudioClips"]})");
  WriteTextFile(source / "sounds/d.json", R"({"labels": ["AudioClips"]})");
  // The text ends after a comma with its object still open, so reading this file would log a line.
  // The empty log expected below therefore shows that the folder limit applies before files are
  // opened, not to the results afterwards.
  WriteTextFile(source / "levels/level_001.json", R"({"labels": ["AudioClips"],)");
  WriteTextFile(source / "e.json", R"({"labels": ["AudioClips"]})");

  LogCapture captured;
  const auto found = List("AudioClips", "audio");

  // Keys stay relative to the root, so a definition's clip is found beside it as before.
  EXPECT_THAT(Keys(found), ElementsAre("audio/a.json", "audio/more/b.json", "audio/c.json"));
  EXPECT_EQ(found[2].file, generated / "audio/c.json");
  EXPECT_EQ(captured.text(), "") << "the broken level file is not read";
  EXPECT_TRUE(List("AudioClips", "missing").empty());
  // Without a folder the listing finds a, more/b, sounds/d and e in the source root and c in the
  // generated one, five in all; the broken level file adds none.
  EXPECT_EQ(List("AudioClips").size(), 5u);
}

// One broken file must not cost the listing its good ones. All cases reuse broken.json, so each
// write replaces the previous fault and good.json is the constant that must still be found.
TEST_F(AssetLoaderTest, ListingSkipsBrokenDefinitionsWithALogLine) {
  struct Case {
    const char* text;
    const char* logged;
  };
  const Case cases[] = {
      {R"({"labels": ["AudioClips"],)", "not valid JSON"},
      {R"(["AudioClips"])", "not a JSON object"},
      {R"({"labels": "AudioClips"})", "\"labels\" must be a list of texts"},
      {R"({"labels": ["AudioClips", 3]})", "\"labels\" must be a list of texts"},
  };
  WriteTextFile(source / "audio/good.json", R"({"labels": ["AudioClips"]})");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteTextFile(source / "audio/broken.json", c.text);
    // A fresh capture for each case keeps a line logged by an earlier one from satisfying the
    // checks.
    LogCapture captured;
    EXPECT_THAT(Keys(List("AudioClips")), ElementsAre("audio/good.json"));
    EXPECT_THAT(captured.text(), HasSubstr("broken.json"));
    EXPECT_THAT(captured.text(), HasSubstr(c.logged));
  }
}

TEST_F(AssetLoaderTest, CompletesOnTheNextFrameAndCallsBackOnce) {
  WriteTextFile(source / "a.json", R"({"labels": ["L"], "name": "first"})");
  auto listing = loader.LoadResourceLocations("L");
  int calls = 0;
  listing->completed = [&](const auto&) { ++calls; };
  // The callback is attached after the request, which works because nothing completes before a
  // frame runs.
  EXPECT_FALSE(listing->isDone());
  Frames(1);
  ASSERT_EQ(listing->status(), AsyncStatus::Succeeded);
  // Two more frames after completion would raise the count if the callback were repeated.
  Frames(2);
  EXPECT_EQ(calls, 1);

  // A load asked for from a completion callback also waits for the next frame.
  engine::AssetHandle<std::string> chained;
  auto first = loader.LoadAsset<std::string>(listing->result()[0], &ReadNamed);
  // The lambda refers to chained and listing by reference, so both have to live until the frame
  // that completes the first load.
  first->completed = [&](const auto&) { chained = loader.LoadAsset<std::string>(listing->result()[0], &ReadNamed); };
  Frames(1);
  ASSERT_TRUE(first->isDone());
  ASSERT_TRUE(chained);
  EXPECT_FALSE(chained->isDone());
  Frames(1);
  EXPECT_EQ(chained->result(), "first");
}

// The definition lies in one root and its sound in the other. A path joined only to the
// definition's own folder would miss it; the same relative folder has to be tried in the generated
// root too.
TEST_F(AssetLoaderTest, LoadResolvesNamedFilesNextToTheDefinitionInAnyRoot) {
  WriteTextFile(source / "audio/a.json", R"({"labels": ["L"], "name": "a", "file": "a.wav"})");
  WriteTextFile(generated / "audio/a.wav", "x");
  // The list returned here is a temporary that ends with this statement, a frame before the load
  // completes.
  auto load = loader.LoadAsset<std::string>(List("L")[0], &ReadNamed);
  Frames(1);
  ASSERT_EQ(load->status(), AsyncStatus::Succeeded) << load->error();
  EXPECT_EQ(load->result(), "a@" + generated.path().filename().string());
  EXPECT_TRUE(load->error().empty());
}

// Each case starts from a valid definition, because a file that is already broken would not be
// listed and there would be no location to load. Only then is the file overwritten or removed, so
// the fault is met by the load itself.
TEST_F(AssetLoaderTest, FailedLoadsSayWhy) {
  struct Case {
    const char* name;
    const char* text;  // null: the file is gone by the time it loads
    const char* error;
  };
  const Case cases[] = {
      {"gone", nullptr, "file not found"},
      {"badjson", R"({"labels": ["L"], )", "not valid JSON"},
      {"array", R"([1, 2])", "not a JSON object"},
      {"refused", R"({"labels": ["L"]})", "no name"},
      {"noclip", R"({"labels": ["L"], "name": "x", "file": "missing.wav"})", "file missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = source / (std::string(c.name) + ".json");
    WriteTextFile(file, R"({"labels": ["L"], "name": "x"})");
    AssetLocation location;
    // The match is by full path; if none matched, location would stay empty and the check for its
    // key in the error would prove nothing.
    for (const auto& l : List("L"))
      if (l.file == file) location = l;
    if (c.text)
      WriteTextFile(file, c.text);
    else
      std::filesystem::remove(file);

    auto load = loader.LoadAsset<std::string>(location, &ReadNamed);
    Frames(1);
    EXPECT_EQ(load->status(), AsyncStatus::Failed);
    EXPECT_THAT(load->error(), HasSubstr(location.primaryKey));
    EXPECT_THAT(load->error(), HasSubstr(c.error));
    // In the "noclip" case ReadNamed has already stored "x" before it returns false, so this
    // requires that a failed load does not hand out what its reader left half done.
    EXPECT_TRUE(load->result().empty());
    // The next listing then sees its own file alone. For "gone" the file no longer exists, and
    // remove just returns false.
    std::filesystem::remove(file);
  }
}

}  // namespace
