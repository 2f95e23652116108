#pragma once
// FCPathName: a path held as CP932 text in the framework's form. Folder paths end with "\";
// paths that come from the system (the current folder, the program's folder, the special
// places) are converted from native form: UTF-8 → CP932 and "/" → "\" ("/opt/y/" becomes
// "\opt\y\"), which the path layer maps back. Every split walks double-byte characters, so
// "表" (0x95 0x5C) at the end of a name never reads as a trailing "\". "/" separates too, so
// native paths given as text split the same way.

#include "core/fc_string.h"

namespace yumetsu {

class Prompter;

// The framework's own codes of special places (setSpecial).
enum SpecialPlace : int {
  kPlaceProgramFile = 30583,    // the program file's full path
  kPlaceProgramFolder = 30584,  // the program's folder
  kPlaceWindowsFolder = 30586,  // the Windows folder (a setting; "/" by default)
  kPlaceSystemFolder = 30587,   // the system folder
  // 30585 and 30588-30592 give the current folder.
};

// Shell folder ids the system knows, mapped to the XDG user folders.
enum ShellFolder : int {
  kShellDesktop = 0x0000,
  kShellDocuments = 0x0005,
  kShellMusic = 0x000D,
  kShellVideos = 0x000E,
  kShellDesktopFolder = 0x0010,
  kShellTemplates = 0x0015,
  kShellAppData = 0x001A,
  kShellLocalAppData = 0x001C,
  kShellWindows = 0x0024,
  kShellSystem = 0x0025,
  kShellPictures = 0x0027,
  kShellProfile = 0x0028,
};

class FCPathName {
public:
  FCPathName() = default;
  explicit FCPathName(const FCString& path) : path_(path) {}

  void set(const FCString& path) { path_ = path; }
  const FCString& path() const { return path_; }

  // True when the text does not end in a separator character.
  bool isFilePath() const;
  // Up to and including the last separator; empty when there is none.
  FCString folderPart() const;
  // After the last separator (the whole text when there is none).
  FCString fileNamePart() const;
  // After the last "." of the file name part, without the dot; empty when there is none.
  FCString extension(bool lowerCase = false) const;
  // True when the extension (given without the dot) equals ext ignoring ASCII case.
  bool hasExtension(const FCString& ext) const;

  // The current folder, ending in "\". On failure shows "FCPathName - create()" and the error
  // code in a box titled "FCString class" (through prompter, or the default one), empties the
  // path and returns false.
  bool setCurrentFolder(Prompter* prompter = nullptr);
  // A special place: the framework's own codes above, or a shell folder id. Folders end in
  // "\". False, and an empty path, for an id the system does not know or a place that cannot
  // be read.
  bool setSpecial(int id, Prompter* prompter = nullptr);

private:
  FCString path_;
};

}  // namespace yumetsu
