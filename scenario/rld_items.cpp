/*
 * clear() deletes owned items. moveTo() drops ownership of each entry that out accepts, so clear()
 * then deletes only the ones it refused.
 */
#include "scenario/rld_items.h"

namespace yumetsu {

void RldItems::clear() {
  for (const Entry& entry : entries_)
    if (entry.owned) delete entry.item;
  entries_.clear();
}

void RldItems::moveTo(FCXList<UxKorvanEditData>& out) {
  for (Entry& entry : entries_)
    if (out.append(entry.item, entry.owned)) entry.owned = false;  // out owns it now
  clear();
}

}  // namespace yumetsu
