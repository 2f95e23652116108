#pragma once
// ProjectNodePictures: the pictures of an open project's command nodes: a CG command shows the
// registered picture whose id leads its parameter text ("game\res\g\ev\NN\NNNN" + the
// project's picture extension), a layout command its layout picture
// ("project\temp\layout\…"). Each call reads the file anew.

#include "editor/model/node_picture_source.h"

namespace yumetsu {

class FCString;
class LoomerProject;
class ProjectSession;

class ProjectNodePictures final : public NodePictureSource {
public:
  // folder: the project folder (ending in ""); settings give the picture extension. Both
  // must outlive this source and are read on each call.
  ProjectNodePictures(const FCString& folder, const LoomerProject& settings)
      : folder_(folder), settings_(settings) {}

  std::unique_ptr<FCVSurface24> picture(const UxChartNode& node) override;

private:
  const FCString& folder_;
  const LoomerProject& settings_;
};

// The pictures of whatever project session has open now (opening replaces its settings, so
// they are looked up on each call).
class SessionNodePictures final : public NodePictureSource {
public:
  explicit SessionNodePictures(const ProjectSession& session) : session_(session) {}

  std::unique_ptr<FCVSurface24> picture(const UxChartNode& node) override;

private:
  const ProjectSession& session_;
};

}  // namespace yumetsu
