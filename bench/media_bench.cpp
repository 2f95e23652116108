// The media framework's hot paths against baselines measured in the same run:
//   1. loading a 1920x1080 PNG into a surface, against libpng's own decode (its simplified
//      API into blue, green, red, alpha pixels) of the same file (target <= 1.15x), for a
//      colour picture and a colour + alpha picture;
//   2. LZSS-decoding a 1280x720 24-bit picture, against zlib's inflate of the same pixels
//      (target <= 1x: at least as fast);
//   3. a level-8 blend of two 1920x1080 surfaces, against a memcpy of one surface (target <= 4x);
//   4. stretching 1920x1080 to 1280x720 and to 160x90, against a memcpy of the source
//      surface (figures only: no target);
//   5. LZSS-encoding 1280x720 24-bit pixels, the illustration above and a photo-like picture,
//      against zlib's deflate at level 1 of the same pixels (target <= 2x).
// Prints one summary line per figure with its baseline, the ratio of median CPU times and
// whether it meets the target; exits 1 when a target is missed.

#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "media/fc_vsurface24.h"
#include "media/png_codec.h"
#include "media/ux_compress_lzss_org.h"

using namespace yumetsu;

namespace {

// An illustration-like picture (the kind a visual novel shows): a vertical gradient, flat
// coloured discs and bars with dark outlines, and mild noise over a third of it, as rows of
// bytesPerPixel (3 or 4; the fourth byte is 0, or alpha when withAlpha).
std::vector<uint8_t> illustration(int w, int h, int bytesPerPixel, bool withAlpha = false) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * bytesPerPixel);
  std::mt19937 random(1234);
  struct Disc {
    int x, y, r;
    uint8_t b, g, red;
  };
  std::vector<Disc> discs;
  for (int i = 0; i < 14; ++i) {
    discs.push_back({static_cast<int>(random() % w), static_cast<int>(random() % h),
                     40 + static_cast<int>(random() % (h / 4)), static_cast<uint8_t>(random()),
                     static_cast<uint8_t>(random()), static_cast<uint8_t>(random())});
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t c[4] = {static_cast<uint8_t>(200 - y * 120 / h),
                      static_cast<uint8_t>(150 - y * 60 / h),
                      static_cast<uint8_t>(90 + y * 100 / h), 0};
      for (const Disc& d : discs) {
        const int dx = x - d.x, dy = y - d.y;
        const int dist2 = dx * dx + dy * dy;
        if (dist2 <= d.r * d.r) {
          const bool outline = dist2 >= (d.r - 3) * (d.r - 3);
          c[0] = outline ? 20 : d.b;
          c[1] = outline ? 20 : d.g;
          c[2] = outline ? 30 : d.red;
        }
      }
      if (x > w * 2 / 3) {
        const int n = static_cast<int>(random() % 7) - 3;
        for (int k = 0; k < 3; ++k) c[k] = static_cast<uint8_t>(std::clamp(c[k] + n, 0, 255));
      }
      if (withAlpha) c[3] = static_cast<uint8_t>(x < w / 2 ? 255 : (y * 255 / h));
      std::memcpy(&px[(static_cast<size_t>(y) * w + x) * bytesPerPixel], c, bytesPerPixel);
    }
  }
  return px;
}

// A PNG file of the illustration (written with libpng's defaults).
std::vector<uint8_t> pngFile(bool withAlpha) {
  const int w = 1920, h = 1080;
  Picture picture;
  picture.dib.create(w, h, 24);
  const std::vector<uint8_t> px = illustration(w, h, 4, withAlpha);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      std::memcpy(picture.dib.storedRow(h - 1 - y) + 3 * x,
                  &px[(static_cast<size_t>(y) * w + x) * 4], 3);
  }
  if (withAlpha) {
    picture.alphaKind = AlphaKind::Full;
    picture.alpha.resize(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        picture.alpha[static_cast<size_t>(h - 1 - y) * w + x] =
            px[(static_cast<size_t>(y) * w + x) * 4 + 3];
  }
  return encodePng(picture);
}

const std::vector<uint8_t>& pngRgb() {
  static const std::vector<uint8_t> file = pngFile(false);
  return file;
}
const std::vector<uint8_t>& pngRgba() {
  static const std::vector<uint8_t> file = pngFile(true);
  return file;
}

void pngSurface(benchmark::State& state, const std::vector<uint8_t>& file) {
  for (auto _ : state) {
    FCVSurface24 surface;
    if (!surface.loadPicture(file)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(surface.pixels().data());
  }
}

void pngLibpng(benchmark::State& state, const std::vector<uint8_t>& file) {
  for (auto _ : state) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
      state.SkipWithError("begin");
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr))
      state.SkipWithError("finish");
    benchmark::DoNotOptimize(out.data());
  }
}

void pngLoadRgb(benchmark::State& s) { pngSurface(s, pngRgb()); }
void pngLibpngRgb(benchmark::State& s) { pngLibpng(s, pngRgb()); }
void pngLoadRgba(benchmark::State& s) { pngSurface(s, pngRgba()); }
void pngLibpngRgba(benchmark::State& s) { pngLibpng(s, pngRgba()); }

const std::vector<uint8_t>& pixels720() {
  static const std::vector<uint8_t> px = illustration(1280, 720, 3);
  return px;
}

void lzssDecode(benchmark::State& state) {
  static const CompressResult packed = UxCompressLzssOrg::compress(pixels720(), kLzssPlain);
  std::vector<uint8_t> out(pixels720().size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(UxCompressLzssOrg::decompress(out, packed.bytes, kLzssPlain));
    benchmark::ClobberMemory();
  }
  state.counters["stored_KB"] = static_cast<double>(packed.bytes.size()) / 1024;
  if (out != pixels720()) state.SkipWithError("LZSS round trip differs");
}

void zlibInflate(benchmark::State& state) {
  static const std::vector<uint8_t> packed = [] {
    uLongf size = compressBound(pixels720().size());
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, pixels720().data(), pixels720().size(), Z_DEFAULT_COMPRESSION);
    out.resize(size);
    return out;
  }();
  std::vector<uint8_t> out(pixels720().size());
  for (auto _ : state) {
    uLongf size = out.size();
    benchmark::DoNotOptimize(uncompress(out.data(), &size, packed.data(), packed.size()));
    benchmark::ClobberMemory();
  }
  state.counters["stored_KB"] = static_cast<double>(packed.size()) / 1024;
}

// A photo-like picture: smooth shading that changes everywhere, with a little sensor noise on
// every channel, as rows of 24-bit pixels.
std::vector<uint8_t> photo(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
  std::mt19937 random(99);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double light = 0.5 + 0.3 * std::sin(x / 97.0 + y / 131.0) +
                           0.2 * std::cos(x / 53.0 - y / 71.0) * std::sin(y / 200.0);
      for (int k = 0; k < 3; ++k) {
        const double tint = 60 + 50 * k + 60 * std::sin((x + 2 * y) / (150.0 + 40 * k));
        const int noise = static_cast<int>(random() % 5) - 2;
        px[(static_cast<size_t>(y) * w + x) * 3 + k] =
            static_cast<uint8_t>(std::clamp(static_cast<int>(light * tint) + noise, 0, 255));
      }
    }
  }
  return px;
}

const std::vector<uint8_t>& photo720() {
  static const std::vector<uint8_t> px = photo(1280, 720);
  return px;
}

void lzssEncode(benchmark::State& state, const std::vector<uint8_t>& pixels) {
  size_t stored = 0;
  for (auto _ : state) {
    const CompressResult packed = UxCompressLzssOrg::compress(pixels, kLzssPlain);
    if (!packed.compressed) state.SkipWithError("LZSS did not compress");
    stored = packed.bytes.size();
    benchmark::DoNotOptimize(packed.bytes.data());
  }
  state.counters["stored_KB"] = static_cast<double>(stored) / 1024;
}

void zlibDeflate(benchmark::State& state, const std::vector<uint8_t>& pixels) {
  uLongf stored = 0;
  for (auto _ : state) {
    stored = compressBound(pixels.size());
    std::vector<uint8_t> out(stored);
    if (compress2(out.data(), &stored, pixels.data(), pixels.size(), 1) != Z_OK)
      state.SkipWithError("deflate failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["stored_KB"] = static_cast<double>(stored) / 1024;
}

void lzssEncodeIllustration(benchmark::State& s) { lzssEncode(s, pixels720()); }
void zlibDeflateIllustration(benchmark::State& s) { zlibDeflate(s, pixels720()); }
void lzssEncodePhoto(benchmark::State& s) { lzssEncode(s, photo720()); }
void zlibDeflatePhoto(benchmark::State& s) { zlibDeflate(s, photo720()); }

struct SurfacePair {
  FCVSurface24 a, b;
  SurfacePair() {
    a.create(1920, 1080);
    b.create(1920, 1080);
    const std::vector<uint8_t> px = illustration(1920, 1080, 4);
    std::memcpy(a.pixels().data(), px.data(), px.size());
    b.fill(0x303030);
  }
};

SurfacePair& surfaces() {
  static SurfacePair pair;
  return pair;
}

void blendLevel8(benchmark::State& state) {
  SurfacePair& p = surfaces();
  for (auto _ : state) {
    p.a.blend(p.b, 0, 0, 0, 0, 1920, 1080, 8);
    benchmark::ClobberMemory();
  }
}

void memcpySurface(benchmark::State& state) {
  SurfacePair& p = surfaces();
  for (auto _ : state) {
    std::memcpy(p.b.pixels().data(), p.a.pixels().data(), p.a.pixels().vector().size());
    benchmark::ClobberMemory();
  }
}

void stretchTo(benchmark::State& state, int w, int h) {
  SurfacePair& p = surfaces();
  FCVSurface24 dst;
  dst.create(w, h);
  for (auto _ : state) {
    p.a.stretch(dst, FCRect(0, 0, w, h), FCRect(0, 0, 1920, 1080));
    benchmark::ClobberMemory();
  }
}
void stretch720(benchmark::State& s) { stretchTo(s, 1280, 720); }
void stretch90(benchmark::State& s) { stretchTo(s, 160, 90); }

// Five repetitions each: the figures compare medians, which a busy machine disturbs less.
#define MEDIA_BENCHMARK(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)
MEDIA_BENCHMARK(pngLoadRgb);
MEDIA_BENCHMARK(pngLibpngRgb);
MEDIA_BENCHMARK(pngLoadRgba);
MEDIA_BENCHMARK(pngLibpngRgba);
MEDIA_BENCHMARK(lzssDecode);
MEDIA_BENCHMARK(zlibInflate);
MEDIA_BENCHMARK(lzssEncodeIllustration);
MEDIA_BENCHMARK(zlibDeflateIllustration);
MEDIA_BENCHMARK(lzssEncodePhoto);
MEDIA_BENCHMARK(zlibDeflatePhoto);
MEDIA_BENCHMARK(blendLevel8);
MEDIA_BENCHMARK(memcpySurface);
MEDIA_BENCHMARK(stretch720);
MEDIA_BENCHMARK(stretch90);

}  // namespace

int main(int argc, char** argv) {
  if (!readBenchmarkOptions(argc, argv)) return 1;
  BenchReport report;
  runBenchmarks(report);
  bool ok = report.ratio("PNG load 1920x1080 colour", "pngLoadRgb", "surface", "pngLibpngRgb",
                         "libpng simplified read", 1.15);
  ok = report.ratio("PNG load 1920x1080 colour+alpha", "pngLoadRgba", "surface", "pngLibpngRgba",
                    "libpng simplified read", 1.15) &&
       ok;
  ok = report.ratio("decode 1280x720x24 pixels", "lzssDecode", "LZSS", "zlibInflate",
                    "zlib inflate", 1.0) &&
       ok;
  ok = report.ratio("encode 1280x720x24 illustration", "lzssEncodeIllustration", "LZSS",
                    "zlibDeflateIllustration", "zlib deflate level 1", 2.0) &&
       ok;
  ok = report.ratio("encode 1280x720x24 photo", "lzssEncodePhoto", "LZSS", "zlibDeflatePhoto",
                    "zlib deflate level 1", 2.0) &&
       ok;
  ok = report.ratio("blend level 8 of 1920x1080", "blendLevel8", "blend", "memcpySurface", "memcpy",
                    4.0) &&
       ok;
  report.ratio("stretch 1920x1080 -> 1280x720", "stretch720", "stretch", "memcpySurface",
               "memcpy of the source", BenchReport::kNoTarget);
  report.ratio("stretch 1920x1080 -> 160x90", "stretch90", "stretch", "memcpySurface",
               "memcpy of the source", BenchReport::kNoTarget);
  return ok ? 0 : 1;
}
