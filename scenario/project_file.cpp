#include "scenario/project_file.h"

#include <vector>

#include "core/diagnostic.h"
#include "core/fc_file.h"
#include "core/prompted_file_writer.h"
#include "scenario/node_dump.h"
#include "scenario/record_reader.h"
#include "scenario/record_writer.h"
#include "scenario/stored_links.h"
#include "scenario_texts.h"

namespace {

constexpr const char* kDashLine =
    "\n-----------------------------------------------------------------------";

// True when the next four bytes are the magic; they are used up either way.
bool readMagic(RecordReader& in) {
  if (in.remaining() < static_cast<int64_t>(kProjectMagic.size())) return false;
  return in.readBytes(static_cast<uint32_t>(kProjectMagic.size())) == kProjectMagic;
}

void appendHeaderValue(FCString& out, const char* label, uint32_t value) {
  out.append(label).append(" : ").appendUnsigned(value).append(" (0x");
  out.appendUnsigned(value, 16, 8).append(')');
}

}  // namespace

ProjectContent readProjectContent(RecordReader& in) {
  ProjectContent content;
  content.settings = std::make_unique<LoomerProject>();
  content.settingsVersion = content.settings->readSettings(in);
  content.nodes = std::make_unique<UxNodeManager>();
  content.unresolvedAddresses = content.nodes->read(in) == UxNodeManager::kReadUnresolved;
  return content;
}

std::optional<ProjectContent> readProjectFile(const FCString& path, Prompter& prompter) {
  FCFile file(prompter);
  file.open(path, FileCreation::OpenExisting, kFileRead, kShareRead);
  RecordReader in(file);
  if (!readMagic(in)) return std::nullopt;
  return readProjectContent(in);
}

std::optional<ProjectContent> readProjectBytes(std::string_view bytes) {
  RecordReader in(bytes);
  if (!readMagic(in)) return std::nullopt;
  return readProjectContent(in);
}

std::string projectBytes(const LoomerProject& settings, const UxNodeManager& nodes,
                         size_t sizeHint) {
  std::string bytes;
  bytes.reserve(sizeHint);
  RecordWriter out(bytes);
  out.writeBytes(kProjectMagic);
  settings.writeSettings(out);
  nodes.write(out);
  out.flush();
  return bytes;
}

namespace {

// Writes a project file through write(out) into a temporary file beside path, then renames it
// over path (once every byte is on the disk, unless durability says otherwise).
template <class Write>
void writeAtomically(const FCString& path, Prompter& prompter, FileDurability durability,
                     Write write) {
  PromptedFileWriter file(path, prompter, {.durability = durability});
  RecordWriter out(file);
  write(out);
  out.flush();
  file.commit();
}

}  // namespace

void writeProjectFile(const FCString& path, const LoomerProject& settings,
                      const UxNodeManager& nodes, Prompter& prompter, FileDurability durability) {
  writeAtomically(path, prompter, durability, [&](RecordWriter& out) {
    out.writeBytes(kProjectMagic);
    settings.writeSettings(out);
    nodes.write(out);
  });
}

void writeProjectBytes(const FCString& path, std::string_view bytes, Prompter& prompter,
                       FileDurability durability) {
  constexpr size_t kChunk = 1 << 20;  // the writer's buffer is handed on whenever it fills
  writeAtomically(path, prompter, durability, [&](RecordWriter& out) {
    for (size_t at = 0; at < bytes.size(); at += kChunk) out.writeBytes(bytes.substr(at, kChunk));
  });
}

int32_t dumpProjectContent(RecordReader& in, LoomerProject& settings, FCString& out) {
  const int32_t version = settings.readSettings(in);
  out.append(kDashLine).append("\n UxModeManager").append(kDashLine);
  const int32_t idRoot = in.readInt32();
  appendHeaderValue(out, "\nidRoot", static_cast<uint32_t>(idRoot));
  const int32_t idCounter = in.readInt32();
  appendHeaderValue(out, "\nidCounter", static_cast<uint32_t>(idCounter));
  const uint32_t count = in.readCount(UxNodeManager::kMinRecordBytes, "records");
  appendHeaderValue(out, "\ndata size", count);
  UxNodeManager scratchManager;
  StoredIdPool pool;
  for (uint32_t i = 0; i < count; ++i) {
    UxChartNode scratch(scratchManager);
    StoredLinks links;
    pool.clear();
    scratch.readRecord(in, links, pool);
    appendStoredNodeDump(out, scratch, links, pool);
  }
  return version;
}

std::optional<int32_t> dumpProjectFile(const FCString& path, Prompter& prompter,
                                       LoomerProject& settings, FCString& out) {
  FCFile file(prompter);
  file.open(path, FileCreation::OpenExisting, kFileRead, kShareRead);
  RecordReader in(file);
  if (!readMagic(in)) {
    out = scenario_texts::kNotAProject;
    out.append("\n").append(path);
    return std::nullopt;
  }
  return dumpProjectContent(in, settings, out);
}
