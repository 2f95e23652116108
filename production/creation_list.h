#pragma once
// The creation list: the ordered steps that make a new project's folder tree and give it the
// files every new game receives, and the runtime file list (the player and its libraries).
// Sources are paths of the editor's installation ("data\res\init\..."), destinations paths of
// the project folder; folders end in "\".

#include <span>
#include <string_view>

namespace yumetsu {

enum class CreationAction {
  CreateFolder = 0,  // source: a folder of the project, made when missing
  Copy = 1,          // source (a file, or a folder with its content) into destination
};

struct CreationStep {
  CreationAction action;
  std::string_view source;
  std::string_view destination;  // copies only
};

// The steps, in the order they run.
std::span<const CreationStep> creationList();

// The runtime player and its libraries, as file names of "data\res\init\" and "game\". The
// installation may hold none of them: the player is not part of this system.
std::span<const std::string_view> runtimeFiles();

}  // namespace yumetsu
