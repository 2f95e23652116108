/*
 * Builds one row per snapshot and hands the rows to the picker; the chosen index is mapped back to
 * history.items() by position, so the rows keep the items' order.
 */
#include "scenario/history_dialog.h"

#include "editing_texts.h"
#include "scenario/edit_history.h"

std::vector<HistoryRow> historyRows(const EditHistory& history) {
  TimePlaceholders placeholders;
  placeholders.month = "%M";
  placeholders.day = "%D";
  placeholders.hour = "%h";
  placeholders.minute = "%m";
  placeholders.second = "%s";
  // The trailing '0' pads each number, so hour 9, minute 5, second 3 shows as "09:05:03".
  const FCString layout("%h:%m:%s %M/%D");
  std::vector<HistoryRow> rows;
  for (const HistItem& item : history.items()) {
    FCString id;
    id.appendNumber(item.slot);
    rows.push_back({id, item.time.format(layout, placeholders, '0'), item.label});
  }
  return rows;
}

bool runHistoryDialog(EditHistory& history, HistoryPicker& picker) {
  if (history.items().empty()) return false;
  const std::vector<FCString> columns{FCString(editing_texts::kHistoryId),
                                      FCString(editing_texts::kHistoryTime),
                                      FCString(editing_texts::kHistoryLabel)};
  const std::optional<size_t> chosen = picker.pick(columns, historyRows(history));
  // An index past the list is treated like a cancel, and nothing is restored.
  if (!chosen || *chosen >= history.items().size()) return false;
  return history.restore(history.items()[*chosen].slot);
}
