/*
 * Finds the file that a command node's picture comes from and loads it fresh on each call. For a
 * draw command the file is its CG resource, named from its id and the project's picture extension;
 * for a layout command it is the layout picture of the node. SessionNodePictures builds a
 * ProjectNodePictures from the session's current settings for every call.
 */
#include "editor/model/project_node_pictures.h"

#include "registry/project_paths.h"
#include "scenario/command_catalog.h"
#include "scenario/command_record.h"
#include "scenario/layout_picture.h"
#include "scenario/loomer_project.h"
#include "scenario/project_session.h"
#include "scenario/ux_chart_node.h"

namespace yumetsu {

std::unique_ptr<FCVSurface24> ProjectNodePictures::picture(const UxChartNode& node) {
  // The code is looked up once, on the first call.
  static const int32_t drawCode = CommandCatalog::codeOf("CMD_DRAW");
  if (folder_.empty() || !node.isCommand()) return nullptr;
  const int32_t code = node.commandCode();

  FCString path;
  if (code == drawCode && node.command) {
    // A negative id means no picture; the id is cast to unsigned only after that check.
    const int32_t cgId = node.command->params.toInteger();
    if (cgId < 0) return nullptr;
    // An empty project extension falls back to the default one.
    const std::string_view extension = settings_.pictureExtension.empty()
                                           ? kDefaultPictureExtension
                                           : settings_.pictureExtension.view();
    path = folder_;
    path.append(resourcePath(ResourceKind::Picture, static_cast<uint32_t>(cgId),
                             PathPart::RelativePath, extension));
  } else if (hasLayoutPicture(code)) {
    path = layoutPicturePath(folder_, node.nodeId, false);
  } else {
    return nullptr;
  }
  auto picture = std::make_unique<FCVSurface24>();
  // A failed load gives null, the same as a node without a picture.
  if (!picture->loadPicture(path)) return nullptr;
  return picture;
}

std::unique_ptr<FCVSurface24> SessionNodePictures::picture(const UxChartNode& node) {
  const LoomerProject& settings = session_.settings();
  return ProjectNodePictures(settings.folder, settings).picture(node);
}

}  // namespace yumetsu
