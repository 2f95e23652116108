#pragma once
// The codes of the commands the editor's own logic treats specially, under their catalog names.
// The catalog (data/commands.tsv) remains the one source: a test holds every name here to the
// code the catalog gives it.

#include <cstdint>

namespace yumetsu {

enum CommandCode : int32_t {
  CMD_BLOCK = 5,
  CMD_SETREG = 6,
  CMD_CHANGESCENARIO = 17,
  CMD_QUESTION = 21,
  CMD_MESSAGE = 28,
  CMD_CREATECHARACTER = 48,
  CMD_FADEOUTEVENT = 78,
  CMD_MESSAGEGROUP = 218,
  CMD_FRAMECONTROL = 219,
  CMD_LAYOUT = 220,
  CMD_ENTERLAYOUT = 226,
  CMD_LEAVELAYOUT = 227,
  CMD_SELECTBRANCH = 228,
  CMD_CONDBRANCH = 229,
  CMD_PLAYSOUND = 230,
  CMD_STOPSOUND = 231,
  CMD_TITLE = 232,
  CMD_SPECIAL = 233,
  CMD_SETPARAMS = 235,
};

}  // namespace yumetsu
