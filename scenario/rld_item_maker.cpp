/*
 * Hands out records for RldItems: new ones the list owns, or with recycling the slots_ records in
 * order from start(), each cleared as its Use requires.
 */
#include "scenario/rld_item_maker.h"

#include <memory>
#include <utility>

namespace yumetsu {

void RldItemMaker::start() { used_ = 0; }

void RldItemMaker::clearForReuse(Slot& slot) {
  UxKorvanEditData& record = *slot.record;
  // Copy records share texts with chart records, so no buffer is kept; OwnTexts records keep their
  // params and explain buffers.
  if (slot.use != Use::OwnTexts) {
    record.reset();  // drops the texts shared with the chart's records
    return;
  }
  FCString params = std::move(record.params), explain = std::move(record.explain);
  record.reset();
  record.params = std::move(params);
  record.explain = std::move(explain);
  for (FCString* text : {&record.params, &record.explain})
    if (text->capacity() != 0) text->clear();  // empty, its buffer kept
}

UxKorvanEditData& RldItemMaker::add(RldItems& out, UxChartNode* source, Use use) {
  UxKorvanEditData* record;
  if (!recycling_) {
    auto made = std::make_unique<UxKorvanEditData>();
    record = made.get();
    out.append(record, true);
    // Released only after append succeeds, so if append throws, the unique_ptr still deletes the
    // record.
    made.release();  // out owns it now
  } else {
    if (used_ == slots_.size()) {
      slots_.push_back(Slot{std::make_unique<UxKorvanEditData>(), use});
    } else {
      clearForReuse(slots_[used_]);
      slots_[used_].use = use;
    }
    record = slots_[used_++].record.get();
    out.append(record, false);
  }
  record->source = source;
  return *record;
}

void RldItemMaker::setText(FCString& text, std::string_view bytes) {
  // A buffer larger than bytes is reused; otherwise assign takes over.
  if (static_cast<size_t>(text.capacity()) > bytes.size()) {
    text.clear();
    text.append(bytes);
  } else {
    text.assign(bytes);
  }
}

}  // namespace yumetsu
