/*
 * Keeps the table of speaker marks and answers questions about a speaker name from it: which mark
 * opens the name, what display mode follows, and where its true name and call name lie. The
 * parentheses are found with findCp932 rather than a byte search.
 */
#include "registry/speaker_name.h"

#include "registry/cp932_search.h"
#include "registry_texts.h"

namespace yumetsu {

namespace {

const std::array<SpeakerMarkInfo, 4> kMarks = {{
    {SpeakerMark::None, "", registry_texts::kLabelStandard, kDisplayNewPage},
    {SpeakerMark::Continue, registry_texts::kMarkContinue, registry_texts::kLabelContinue,
     kDisplayContinue},
    {SpeakerMark::NewLine, registry_texts::kMarkNewLine, registry_texts::kLabelNewLine,
     kDisplayNewLine},
    {SpeakerMark::NewPage, registry_texts::kMarkNewPage, registry_texts::kLabelNewPage,
     kDisplayNewPage},
}};

}  // namespace

const std::array<SpeakerMarkInfo, 4>& speakerMarks() { return kMarks; }

const SpeakerMarkInfo& speakerMarkInfo(SpeakerMark mark) {
  for (const SpeakerMarkInfo& info : kMarks)
    if (info.mark == mark) return info;
  // Any mark value missing from the table falls back to the None row.
  return kMarks[0];
}

MarkedName splitSpeakerMark(std::string_view name) {
  // The None row's empty text would match every name, so it is skipped. A mark counts only at the
  // start, so "太郎＋" stays unmarked.
  for (const SpeakerMarkInfo& info : kMarks)
    if (!info.text.empty() && name.starts_with(info.text))
      return {info.mark, name.substr(0, info.text.size()), name.substr(info.text.size())};
  return {SpeakerMark::None, {}, name};
}

int displayModeOf(SpeakerMark mark, bool novelStyle) {
  // None is settled here because the table's None row gives new page whatever the style.
  if (mark == SpeakerMark::None) return novelStyle ? kDisplayNewLine : kDisplayNewPage;
  return speakerMarkInfo(mark).displayMode;
}

TrueName trueName(std::string_view name) {
  const std::string_view open = registry_texts::kOpenParenthesis;
  const size_t start = findCp932(name, open);
  if (start == std::string_view::npos) return {name, kTrueNameWhole};
  const size_t inner = start + open.size();
  const size_t close = findCp932(name, registry_texts::kCloseParenthesis, inner);
  // Without a "）" the true name runs to the end, so "先生（太郎" gives "太郎". When there are two pairs,
  // only the first counts.
  return {
      name.substr(inner, close == std::string_view::npos ? std::string_view::npos : close - inner),
      kTrueNameInBrackets};
}

std::string_view callName(std::string_view name) {
  // When the search returns npos, using it as the length keeps the whole name. "（太郎）" gives an
  // empty call name.
  return name.substr(0, findCp932(name, registry_texts::kOpenParenthesis));
}

}  // namespace yumetsu
