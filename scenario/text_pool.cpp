#include "scenario/text_pool.h"

namespace {

constexpr int kCompactBlock = 16;

}  // namespace

FCString TextPool::text(std::string_view bytes) {
  FCString out;
  if (bytes.empty()) return out;
  auto it = pool_.find(bytes);
  if (it != pool_.end()) return it->second;
  out.assign(kCompactBlock, bytes);
  if (pool_.size() < maxEntries_) pool_.emplace(out.view(), out);
  return out;
}
