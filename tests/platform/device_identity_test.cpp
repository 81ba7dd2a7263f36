/*
 * Checks that a device identifier is made once, kept in a file in the given folder and read back
 * by the next object built on that folder. Each test compares the identifier in memory with the
 * first line of that file, so a value that was made but not stored is caught.
 */
#include "platform/DeviceIdentity.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/TempFolder.h"

using engine::DeviceIdentity;

namespace {

// A missing file leaves the line empty, which never equals a valid identifier.
std::string Kept(const TempFolder& folder) {
  std::ifstream in(folder / DeviceIdentity::kFileName);
  std::string line;
  std::getline(in, line);
  return line;
}

TEST(DeviceIdentity, OneInstallationKeepsOneIdentifier) {
  TempFolder folder;
  const DeviceIdentity first(folder.path());
  EXPECT_TRUE(DeviceIdentity::IsIdentifier(first.deviceUniqueIdentifier())) << first.deviceUniqueIdentifier();
  EXPECT_EQ(Kept(folder), first.deviceUniqueIdentifier());
  EXPECT_EQ(DeviceIdentity(folder.path()).deviceUniqueIdentifier(), first.deviceUniqueIdentifier());
  EXPECT_FALSE(first.deviceName().empty());

  TempFolder other;
  EXPECT_NE(DeviceIdentity(other.path()).deviceUniqueIdentifier(), first.deviceUniqueIdentifier())
      << "another installation is another device";
}

TEST(DeviceIdentity, AKeptFileWithoutAnIdentifierIsReplaced) {
  // The last two are near misses: 32 hex digits in upper case, and 33 in lower case, one too many.
  for (const char* kept : {"", "not an id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdef0"}) {
    SCOPED_TRACE(kept);
    TempFolder folder;
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the identity is built.
    std::ofstream(folder / DeviceIdentity::kFileName) << kept;
    const DeviceIdentity identity(folder.path());
    EXPECT_TRUE(DeviceIdentity::IsIdentifier(identity.deviceUniqueIdentifier()));
    EXPECT_NE(identity.deviceUniqueIdentifier(), kept);
    EXPECT_EQ(Kept(folder), identity.deviceUniqueIdentifier());
  }
}

// With an empty path there is nowhere to keep a value, so two objects in one run each make their
// own.
TEST(DeviceIdentity, WithoutAFolderItLastsForTheRun) {
  const DeviceIdentity a({}), b({});
  EXPECT_TRUE(DeviceIdentity::IsIdentifier(a.deviceUniqueIdentifier()));
  EXPECT_NE(a.deviceUniqueIdentifier(), b.deviceUniqueIdentifier());
}

}  // namespace
