#pragma once
// CommandRecordArena: what the command records read from one project's stored lines (a
// million commands) share: large blocks the records and their texts are carved from instead of
// allocations of their own, and a memo of the command names met (a project uses a few dozen
// names a million times). The records are deleted like any other and may outlive the arena.
// Used by one thread at a time.

#include <cstddef>
#include <memory>
#include <string_view>

#include "core/bulk_carver.h"
#include "core/fc_string_arena.h"
#include "scenario/command_record.h"

class CommandRecordArena {
public:
  CommandRecordArena();
  // A new record with the defaults.
  std::unique_ptr<UxKorvanEditData> make();
  FCStringArena& texts() { return texts_; }
  // The catalog code of a command name (-1 when unknown), as CommandCatalog::codeOf.
  int codeOf(std::string_view name);

private:
  struct KnownName {
    std::string_view name;  // the catalog's own bytes
    int code = -1;
  };
  static constexpr size_t kNameSlots = 256;

  BulkCarver carver_;
  FCStringArena texts_;
  KnownName names_[kNameSlots];
};
