// The voice format's blocks: each type decoded into 44.1 kHz stereo frames, the ADPCM state and
// the halfway samples carried from block to block until silence, the short last block, and
// damaged files stopped before any byte past their end.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "media/voice_blocks.h"

namespace yumetsu {
namespace {

using Bytes = std::vector<uint8_t>;
using Frames = std::vector<int16_t>;  // left, right, …

Bytes header(uint16_t blocks, uint16_t lastSamples) {
  return {0, 0, 0, 0, uint8_t(blocks), uint8_t(blocks >> 8), uint8_t(lastSamples),
          uint8_t(lastSamples >> 8)};
}

void addBlock(Bytes& file, uint8_t type, const std::vector<int16_t>& samples) {
  file.push_back(type);
  for (int16_t s : samples) {
    file.push_back(uint8_t(s));
    file.push_back(uint8_t(uint16_t(s) >> 8));
  }
}

// Every block of the file, decoded; the fault it ended with.
std::vector<Frames> decodeAll(const Bytes& file, VoiceFault& fault) {
  VoiceBlockReader reader(file);
  std::vector<Frames> blocks;
  std::array<int16_t, kVoiceBlockValues> out{};
  while (size_t frames = reader.next(out)) blocks.emplace_back(out.begin(), out.begin() + 2 * frames);
  fault = reader.fault();
  return blocks;
}

TEST(VoiceBlocks, EachTypeBecomesStereoAtTheMixersRate) {
  // Full blocks of each type whose payload repeats a short pattern; the first frames tell.
  const struct {
    const char* name;
    uint8_t type;
    size_t values;  // 16-bit values in a full payload
    Frames first;   // the first decoded frames (left, right, …)
  } cases[] = {
      {"44.1 kHz stereo, copied", 2, 4096, {100, -100, 200, -200}},
      {"22.05 kHz stereo, each frame doubled", 3, 2048, {100, -100, 100, -100, 200, -200}},
      {"22.05 kHz mono, halfway samples before each", 4, 1024, {50, 50, 100, 100, 0, 0, -100, -100}},
      {"44.1 kHz mono, on both channels", 6, 2048, {100, 100, -100, -100, 200, 200}},
  };
  const int16_t pattern[4] = {100, -100, 200, -200};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file = header(1, c.type == 2 || c.type == 6 ? 2048 : 1024);
    std::vector<int16_t> samples(c.values);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = pattern[i % 4];
    addBlock(file, c.type, samples);
    VoiceFault fault;
    const std::vector<Frames> blocks = decodeAll(file, fault);
    EXPECT_EQ(fault, VoiceFault::None);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].size(), kVoiceBlockValues);
    EXPECT_EQ(Frames(blocks[0].begin(), blocks[0].begin() + c.first.size()), c.first);
  }
}

TEST(VoiceBlocks, AdpcmStateAndHalfwaySamplesRunOnUntilSilence) {
  // Two ADPCM blocks, silence, the first block again: the second block carries on from the
  // first, the block after silence starts over exactly as the first did.
  Bytes adpcm(512, 0x70);  // codes 7, 0, 7, 0, …
  Bytes file = header(4, 1024);
  for (int i = 0; i < 2; ++i) {
    file.push_back(1);
    file.insert(file.end(), adpcm.begin(), adpcm.end());
  }
  file.push_back(0);
  file.push_back(1);
  file.insert(file.end(), adpcm.begin(), adpcm.end());
  VoiceFault fault;
  const std::vector<Frames> blocks = decodeAll(file, fault);
  EXPECT_EQ(fault, VoiceFault::None);
  ASSERT_EQ(blocks.size(), 4u);
  // Code 7 from rest gives 11, code 0 then adds 16 >> 3: halfway samples precede each.
  EXPECT_EQ(Frames(blocks[0].begin(), blocks[0].begin() + 8), (Frames{5, 5, 11, 11, 12, 12, 13, 13}));
  EXPECT_NE(blocks[1], blocks[0]);
  EXPECT_EQ(blocks[2], Frames(kVoiceBlockValues, 0));
  EXPECT_EQ(blocks[3], blocks[0]);
}

TEST(VoiceBlocks, TheLastBlockHoldsOnlyTheSamplesTheHeaderNames) {
  Bytes file = header(2, 3);
  addBlock(file, 6, std::vector<int16_t>(2048, 7));
  addBlock(file, 6, {1, 2, 3});
  VoiceFault fault;
  const std::vector<Frames> blocks = decodeAll(file, fault);
  EXPECT_EQ(fault, VoiceFault::None);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[1], (Frames{1, 1, 2, 2, 3, 3}));
}

TEST(VoiceBlocks, DamagedFilesStopWithTheirFault) {
  const Bytes fullMono(1 + 4096, 6);
  const struct {
    const char* name;
    Bytes file;
    size_t blocks;
    VoiceFault fault;
  } cases[] = {
      {"shorter than a header", {0, 0, 0}, 0, VoiceFault::NotVoice},
      {"no zero at the start", {1, 0, 0, 0, 1, 0, 0, 0, 0}, 0, VoiceFault::NotVoice},
      {"an undefined block type", [] { Bytes f = header(1, 0); f.push_back(5); return f; }(), 0,
       VoiceFault::UnknownBlockType},
      {"a payload cut short", [] { Bytes f = header(1, 2048); f.push_back(2); f.resize(100); return f; }(),
       0, VoiceFault::ShortPayload},
      {"fewer blocks than the header counts",
       [&] { Bytes f = header(2, 2048); f.insert(f.end(), fullMono.begin(), fullMono.end()); return f; }(),
       1, VoiceFault::ShortPayload},
      {"a last block longer than a block",
       [] { Bytes f = header(1, 2049); f.push_back(6); f.resize(f.size() + 4098); return f; }(), 0,
       VoiceFault::LastBlockTooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VoiceFault fault;
    EXPECT_EQ(decodeAll(c.file, fault).size(), c.blocks);
    EXPECT_EQ(fault, c.fault);
  }
}

}  // namespace
}  // namespace yumetsu
