// The project path scheme: resource file names by kind and id, the folder tables, and the
// absolute / relative forms of stored paths.

#include <gtest/gtest.h>

#include "registry/project_paths.h"
#include "registry/tests/registry_fixture.h"

namespace yumetsu {

namespace {

TEST(ProjectPaths, ResourceFilesByKindAndId) {
  struct Case {
    ResourceKind kind;
    uint32_t id;
    const char* path;
  };
  const Case cases[] = {
      {ResourceKind::Picture, 1234, "game\\res\\g\\ev\\12\\1234.ymg"},
      {ResourceKind::Picture, 305, "game\\res\\g\\ev\\03\\0305.ymg"},
      {ResourceKind::Picture, 7, "game\\res\\g\\ev\\00\\0007.ymg"},
      // Five digits: the folder number grows past two digits and the name is not cut.
      {ResourceKind::Picture, 12345, "game\\res\\g\\ev\\123\\12345.ymg"},
      {ResourceKind::Animation, 305, "game\\res\\g\\ev\\03\\0305.dlt"},
      {ResourceKind::Movie, 305, "game\\res\\g\\ev\\03\\0305.mpg"},
      {ResourceKind::TransitionMask, 300, "game\\res\\g\\gn\\m\\0300.ymg"},
      {ResourceKind::TransitionMask, 10001, "game\\res\\g\\gn\\m\\10001.ymg"},
      {ResourceKind::Music, 5, "game\\res\\s\\m\\m05.ogg"},
      {ResourceKind::Music, 100, "game\\res\\s\\m\\m100.ogg"},
      {ResourceKind::SoundEffect, 7, "game\\res\\s\\e\\007.wav"},
      {ResourceKind::SoundEffect, 1000, "game\\res\\s\\e\\1000.wav"},
      {ResourceKind::Voice, 123456, "game\\res\\s\\v\\123\\123456.v"},
      {ResourceKind::Voice, 4321, "game\\res\\s\\v\\04\\04321.v"},
      {ResourceKind::Voice, 99999, "game\\res\\s\\v\\99\\99999.v"},
      {ResourceKind::VoiceEdit, 4321, "project\\temp\\smo\\04\\04321.smo"},
      {ResourceKind::LayoutPicture, 0x12345678, "project\\temp\\layout\\12\\34\\56\\12345678.ymg"},
      {ResourceKind::LayoutPicture, 0xABCDEF01, "project\\temp\\layout\\ab\\cd\\ef\\abcdef01.ymg"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resourcePath(c.kind, c.id).str(), c.path) << c.id;
    const std::string full = c.path;
    EXPECT_EQ(resourcePath(c.kind, c.id, PathPart::FileName).str(),
              full.substr(full.rfind('\\') + 1))
        << c.id;
  }
  EXPECT_EQ(resourcePath(ResourceKind::Picture, 305, PathPart::RelativePath, ".png").str(),
            "game\\res\\g\\ev\\03\\0305.png");
  // The layout picture ignores the picture extension: its files are always ".ymg".
  EXPECT_EQ(resourcePath(ResourceKind::LayoutPicture, 1, PathPart::FileName, ".png").str(),
            "00000001.ymg");
}

TEST(ProjectPaths, FolderTables) {
  EXPECT_EQ(projectFolderPath(ProjectFolderKind::History), "project\\temp\\history\\");
  EXPECT_EQ(projectFolderPath(ProjectFolderKind::TransitionMasks), "game\\res\\g\\gn\\m\\");
  EXPECT_EQ(projectFolderPath(ProjectFolderKind::UserData), "game\\userdata\\");
  EXPECT_EQ(editorFolderPath(EditorFolderKind::Init), "data\\res\\init\\");
  EXPECT_EQ(editorFolderPath(EditorFolderKind::VoiceSettings), "data\\Sonarek\\");
  EXPECT_EQ(projectPath("C:\\p\\", ProjectFolderKind::GameRld).str(), "C:\\p\\game\\rld\\");
  EXPECT_EQ(projectFileName(sj("表")).str(), cp932("表.rpj"));
}

TEST(ProjectPaths, AbsoluteAndRelativeStoredPaths) {
  EXPECT_TRUE(isAbsoluteStoredPath("C:\\a.txt"));
  EXPECT_TRUE(isAbsoluteStoredPath("\\\\server\\share\\a.txt"));
  EXPECT_FALSE(isAbsoluteStoredPath("res\\a.txt"));
  EXPECT_FALSE(isAbsoluteStoredPath("\\tmp\\a.txt"));
  // "表" ends in the byte 0x5C: "表\a" holds the bytes 5C 5C but only one backslash.
  EXPECT_FALSE(isAbsoluteStoredPath(cp932("表\\a.txt")));
  EXPECT_TRUE(isAbsoluteStoredPath(cp932("表\\\\a.txt")));

  const FCString folder = sj("D:\\Work\\表\\");
  EXPECT_EQ(gamePathOf(folder, "res\\a.ogg").str(), cp932("D:\\Work\\表\\game\\res\\a.ogg"));
  EXPECT_EQ(gamePathOf(folder, "E:\\x.ogg").str(), "E:\\x.ogg");
  EXPECT_EQ(relativeToGame(folder, sj("d:\\WORK\\表\\GAME\\res\\a.ogg")).str(), "res\\a.ogg");
  EXPECT_EQ(relativeToGame(folder, sj("D:\\Work\\表\\project\\a")).str(),
            cp932("D:\\Work\\表\\project\\a"));
  EXPECT_EQ(relativeToProject(folder, sj("d:\\work\\表\\project\\a")).str(), "project\\a");
  // A different double-byte character is no match, even when its lead byte is the same.
  EXPECT_EQ(relativeToProject(folder, sj("D:\\Work\\評\\a")).str(), cp932("D:\\Work\\評\\a"));
}

}  // namespace

}  // namespace yumetsu
