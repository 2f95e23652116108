#pragma once
// Test doubles of the update run's ports, and helpers for comparing whole folder trees.

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/encoding.h"
#include "core/key_store.h"
#include "core/launcher.h"
#include "core/native_path.h"
#include "patchfiles/framework_names.h"
#include "patchfiles/update_ui.h"

namespace patchfiles_testing {

using patchfiles::FCString;
using patchfiles::fromNativeFolder;
using patchfiles::KeyRoot;
using patchfiles::KeyStore;
using patchfiles::Launcher;
using patchfiles::SiteLink;
using patchfiles::TextConversion;
using patchfiles::utf8ToCp932;

// The CP932 form of a UTF-8 text, so expectations can be written as the texts read.
inline std::string sjis(std::string_view utf8) {
  TextConversion converted = utf8ToCp932(utf8);
  if (!converted) throw std::invalid_argument("not CP932: " + std::string(utf8));
  return converted.text;
}

// The framework form of a native folder, ending in "\".
inline FCString folderOf(const std::filesystem::path& native) {
  return *fromNativeFolder(native.string());
}

// Records what the run shows; answers questions and the folder browser from scripts. An
// unscripted question or browser fails the test by throwing.
class FakeUi final : public patchfiles::UpdateUi {
public:
  struct Box {
    std::string title, text;  // CP932
  };

  void inform(const FCString& title, const FCString& text, const SiteLink& site) override {
    informed.push_back({title.str(), text.str()});
    sites.push_back(site);
  }
  bool ask(const FCString& title, const FCString& text) override {
    asked.push_back({title.str(), text.str()});
    if (answers.empty()) throw std::logic_error("unscripted question: " + text.str());
    bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<FCString> chooseFolder(const FCString& prompt, const FCString& start) override {
    prompts.push_back(prompt.str());
    starts.push_back(start.str());
    if (folders.empty()) throw std::logic_error("unscripted folder browser");
    std::optional<FCString> chosen = folders.front();
    folders.pop_front();
    return chosen;
  }
  void setStatus(const FCString& text) override { statuses.push_back(text.str()); }
  void appendLog(const FCString& text) override { log.push_back(text.str()); }

  // The log as one text, entries separated by "\n".
  std::string logText() const {
    std::string all;
    for (const std::string& line : log) all += line + "\n";
    return all;
  }

  std::deque<bool> answers;
  std::deque<std::optional<FCString>> folders;
  std::vector<Box> informed;
  std::vector<SiteLink> sites;
  std::vector<Box> asked;
  std::vector<std::string> prompts, starts;
  std::vector<std::string> statuses;
  std::vector<std::string> log;
};

// An in-memory key store; key paths and names compare as written.
class FakeKeyStore final : public KeyStore {
public:
  bool hasKey(KeyRoot root, std::string_view key) const override {
    return values.count({root, std::string(key)}) > 0;
  }
  std::optional<FCString> readString(KeyRoot root, std::string_view key,
                                     std::string_view name) const override {
    auto k = values.find({root, std::string(key)});
    if (k == values.end()) return std::nullopt;
    auto v = k->second.find(std::string(name));
    if (v == k->second.end()) return std::nullopt;
    return FCString(std::string_view(v->second));
  }
  bool writeString(KeyRoot root, std::string_view key, std::string_view name,
                   std::string_view value) override {
    ++writes;
    if (readOnly) return false;
    values[{root, std::string(key)}][std::string(name)] = std::string(value);
    return true;
  }

  std::map<std::pair<KeyRoot, std::string>, std::map<std::string, std::string>> values;
  int writes = 0;
  bool readOnly = false;
};

// Records the programs it is asked to start; starts nothing, but runs onStart as the program
// would.
class RecordingLauncher final : public Launcher {
public:
  struct Start {
    std::string program;
    std::vector<std::string> args;
    std::string folder;
  };
  bool startProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::string& folder) override {
    started.push_back({program, args, folder});
    if (onStart) onStart();
    return startSucceeds;
  }
  bool openAddress(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
  std::vector<Start> started;
  std::vector<std::string> opened;
  bool startSucceeds = true;
  std::function<void()> onStart;
};

// Every entry under root: relative path → file content, "<dir>" or "-> target" for a link.
inline std::map<std::string, std::string> treeOf(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  if (!fs::exists(fs::symlink_status(root))) return tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    std::string relative = fs::relative(it->path(), root).generic_string();
    if (it->is_symlink()) {
      tree[relative] = "-> " + fs::read_symlink(it->path()).string();
      it.disable_recursion_pending();
    } else if (it->is_directory()) {
      tree[relative] = "<dir>";
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      tree[relative] =
          std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  return tree;
}

}  // namespace patchfiles_testing
