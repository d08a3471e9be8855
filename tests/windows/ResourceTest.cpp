// The game's resources (app/forms/zelbrin.rc), linked into this program: the manifest and the icon.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "WindowsSupport.h"

namespace {

std::optional<std::string> Resource(const wchar_t* name, const wchar_t* type) {
  const HRSRC found = FindResourceW(nullptr, name, type);
  if (found == nullptr) return std::nullopt;
  const HGLOBAL loaded = LoadResource(nullptr, found);
  if (loaded == nullptr) return std::nullopt;
  return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, found));
}

std::uint16_t Word(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

TEST(ResourceTest, ManifestAsksForCommonControls6AndNoElevation) {
  const std::optional<std::string> manifest =
      Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // the process manifest, RT_MANIFEST
  ASSERT_TRUE(manifest.has_value()) << "no manifest resource 1";
  for (const char* part :
       {R"(name="Microsoft.Windows.Common-Controls")", R"(version="6.0.0.0")", R"(processorArchitecture="*")",
        R"(publicKeyToken="6595b64144ccf1df")", R"(level="asInvoker")", R"(uiAccess="false")"}) {
    EXPECT_NE(manifest->find(part), std::string::npos) << part;
  }
}

// The icon group holds every picture of the .ico file, in the same sizes.
TEST(ResourceTest, IconGroupHoldsEveryPictureOfTheIconFile) {
  const std::optional<std::string> group = Resource(L"IDI_ICON1", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_TRUE(group.has_value()) << "no icon group IDI_ICON1";
  const std::optional<std::string> file = ReadWhole(FromWindows1250(ZELBRIN_ICON_FILE));
  ASSERT_TRUE(file.has_value()) << "cannot read " << ZELBRIN_ICON_FILE;
  ASSERT_GE(file->size(), 6u);
  ASSERT_GE(group->size(), 6u);
  const std::uint16_t count = Word(*file, 4);
  ASSERT_GT(count, 0);
  EXPECT_EQ(Word(*group, 4), count);
  // The file's 16-byte entries and the group's 14-byte ones share their first 12 bytes: the size, the
  // colours, the planes, the bits per pixel and the length of the picture.
  ASSERT_GE(group->size(), 6u + 14u * count);
  ASSERT_GE(file->size(), 6u + 16u * count);
  for (std::uint16_t i = 0; i < count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(group->substr(6 + 14u * i, 12), file->substr(6 + 16u * i, 12));
  }
}

}  // namespace
