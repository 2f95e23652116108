#pragma once
// RldItemMaker: makes the command items of conversions. The export turns each chart node into
// a few items that live only until they are encoded, node after node, and leaving a chart
// writes its scene again and again; a recycling maker therefore keeps its records, and the
// buffers of the texts it wrote into them, from one node to the next instead of allocating
// them anew.
//
// Without recycling every record is new and owned by the list it is appended to, so the items
// outlive the maker. With recycling the maker owns the records and lists only refer to them:
// the items of a conversion are valid until the next one starts (start()) or the maker goes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fc_string.h"
#include "scenario/command_record.h"
#include "scenario/rld_items.h"

namespace yumetsu {

class UxChartNode;

class RldItemMaker {
public:
  explicit RldItemMaker(bool recycling = false) : recycling_(recycling) {}
  RldItemMaker(const RldItemMaker&) = delete;
  RldItemMaker& operator=(const RldItemMaker&) = delete;

  // Starts a conversion: with recycling, the records made so far are taken back and given out
  // again, so nothing may use the items of earlier conversions any longer.
  void start();

  // What a record is made for: copying a chart record (whose texts it then shares), or texts
  // written with setText (whose buffers a recycled record keeps).
  enum class Use { Copy, OwnTexts };
  // A record with the defaults, appended to out, whose source is source.
  UxKorvanEditData& add(RldItems& out, UxChartNode* source, Use use);

  // text holds bytes afterwards, in its own buffer when that is large enough.
  static void setText(FCString& text, std::string_view bytes);
  // The buffer texts are put together in: emptied, its capacity kept from text to text.
  std::string& scratch() {
    scratch_.clear();
    return scratch_;
  }

private:
  struct Slot {
    std::unique_ptr<UxKorvanEditData> record;
    Use use = Use::Copy;
  };
  // The record of slot with the defaults again, keeping the buffers of texts it owns.
  static void clearForReuse(Slot& slot);

  bool recycling_;
  std::vector<Slot> slots_;  // with recycling: every record made, the first used_ in use
  size_t used_ = 0;
  std::string scratch_;
};

}  // namespace yumetsu
