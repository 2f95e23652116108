#pragma once
// The framework names the update utility uses, brought into namespace patchfiles in this one
// place so that its code names them as before while the utility keeps a namespace of its own.

#include "core/app_folders.h"
#include "core/confined_path.h"
#include "core/cp932_walk.h"
#include "core/diagnostic.h"
#include "core/encoding.h"
#include "core/fc_path_name.h"
#include "core/fc_string.h"
#include "core/file_failure_text.h"
#include "core/file_tests.h"
#include "core/file_uty.h"
#include "core/folder_listings.h"
#include "core/ini_profile.h"
#include "core/integer_text.h"
#include "core/key_store.h"
#include "core/launcher.h"
#include "core/native_path.h"
#include "core/prompter.h"
#include "core/stored_path.h"
#include "core/system_error.h"
#include "core/ux_rnf.h"

namespace patchfiles {

// Text and paths.
using yumetsu::ConfinedPath;
using yumetsu::cp932ToUtf8;
using yumetsu::endsWithStoredSeparator;
using yumetsu::FCString;
using yumetsu::fromNativeFolder;
using yumetsu::fromNativePath;
using yumetsu::isCp932LeadByte;
using yumetsu::joinConfined;
using yumetsu::liesWithin;
using yumetsu::NativePath;
using yumetsu::readInteger32;
using yumetsu::TextConversion;
using yumetsu::toNativePath;
using yumetsu::utf8ToCp932;
using yumetsu::withinPathLimits;

// Files, settings and the outside world.
namespace app_folders = yumetsu::app_folders;
namespace file_tests = yumetsu::file_tests;
using yumetsu::CannotReadException;
using yumetsu::defaultPrompter;
using yumetsu::describeFileFailure;
using yumetsu::Diagnostic;
using yumetsu::FCFileUty;
using yumetsu::FCPathName;
using yumetsu::FolderListings;
using yumetsu::IniProfile;
using yumetsu::isWebAddress;
using yumetsu::kAttributeDirectory;
using yumetsu::kCopyAlwaysOverwrite;
using yumetsu::kCopyDone;
using yumetsu::KeyRoot;
using yumetsu::KeyStore;
using yumetsu::kRemoveAborted;
using yumetsu::kRemoveDone;
using yumetsu::systemErrorForPath;
using yumetsu::Launcher;
using yumetsu::Prompter;
using yumetsu::UxRnf;

}  // namespace patchfiles
