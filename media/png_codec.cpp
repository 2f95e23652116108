/*
 * Decodes PNG files into a Picture through libpng and encodes a Picture back into PNG bytes.
 * PngReader owns the read structures and feeds libpng from memory. readInfo checks the size limits
 * and a compression bound before any pixel buffer exists. readImage sets the transforms and reads
 * rows straight into the caller's bottom-up DIB rows. decodePng picks an 8-bit palette layout or a
 * 32-bit blue-green-red layout, and moves alpha into a separate plane row by row through a
 * RowHook. encodePng builds top-down rows and writes them into a vector through writePhase.
 */
#include "media/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "media/dib_pixels.h"
#include "media/picture_error.h"
#include "media/picture_limits.h"

namespace yumetsu {

// libpng reports errors by longjmp. Each phase below is a function that makes only libpng
// calls between its setjmp and its return, so no C++ object is ever skipped by the jump;
// buffers are allocated by the callers between phases.

namespace {

// readInfo refuses a picture whose raw row bytes exceed this many times the file's size, plus
// 4096.
constexpr uint64_t kDeflateMaxRatio = 1032;

struct PngErrorState {
  std::jmp_buf jump;
  // Filled by onError just before the jump. snprintf cuts a longer libpng message to fit, and the
  // message stays empty until an error.
  char message[160] = "";
};

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

// Does not return: longjmp goes back to the setjmp of whichever phase is running.
void onError(png_structp png, png_const_charp message) {
  auto* state = static_cast<PngErrorState*>(png_get_error_ptr(png));
  std::snprintf(state->message, sizeof state->message, "%s", message);
  std::longjmp(state->jump, 1);
}

// Warnings are dropped; only errors stop a phase.
void onWarning(png_structp, png_const_charp) {}

void readFromSource(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  // pos grows only by counts that passed this check, so size - pos does not wrap. A read past the
  // end becomes a libpng error instead of a copy.
  if (count > source->size - source->pos) png_error(png, "the file is truncated");
  std::memcpy(out, source->data + source->pos, count);
  source->pos += count;
}

// Called with each finished row (top-down index) while it is still in the cache.
struct RowHook {
  void (*call)(void* context, int y) = nullptr;
  void* context = nullptr;
};

// Owns libpng's read structures for one file.
class PngReader {
public:
  // The signature is checked first, so bytes that are not PNG throw before any libpng structure is
  // made.
  explicit PngReader(std::span<const uint8_t> file) : source_{file.data(), file.size(), 0} {
    if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0)
      throw PictureError("not a PNG picture");
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors_, onError, onWarning);
    if (png_) info_ = png_create_info_struct(png_);
    if (!png_ || !info_) {
      png_destroy_read_struct(&png_, &info_, nullptr);
      throw PictureError("libpng could not start");
    }
    png_set_read_fn(png_, &source_, readFromSource);
    // Makes libpng itself refuse a width or height above kMaxPictureSide while reading the header.
    png_set_user_limits(png_, kMaxPictureSide, kMaxPictureSide);
  }
  // Frees the structures whether the phases finished or threw.
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  PngInfo readInfo() {
    if (!readInfoPhase()) fail();
    PngInfo info;
    info.width = static_cast<int>(png_get_image_width(png_, info_));
    info.height = static_cast<int>(png_get_image_height(png_, info_));
    info.bitDepth = png_get_bit_depth(png_, info_);
    info.channels = png_get_channels(png_, info_);
    info.colourType = png_get_color_type(png_, info_);
    info.interlaced = png_get_interlace_type(png_, info_) != PNG_INTERLACE_NONE;
    info.hasAlpha = (info.colourType & PNG_COLOR_MASK_ALPHA) != 0 ||
                    png_get_valid(png_, info_, PNG_INFO_tRNS) != 0;
    // Bytes of one row before transforms, plus the filter byte. For example, width 100 with 3
    // channels of 8 bits gives 300 + 1 = 301.
    const uint64_t rawRow =
        (static_cast<uint64_t>(info.width) * info.channels * info.bitDepth + 7) / 8 + 1;
    // Checked at 32 bits, the widest layout decodePng produces.
    if (!pictureFitsLimits(info.width, info.height, 32)) {
      throw PictureError("picture size " + std::to_string(info.width) + " x " +
                         std::to_string(info.height) + " is out of range");
    }
    // For example, a 1000-byte file may declare at most 1032 × 1000 + 4096 = 1,036,096 raw bytes.
    // A 1000 × 1000 RGB picture (3001 × 1000 bytes) in such a file is refused.
    if (rawRow * info.height > kDeflateMaxRatio * source_.size + 4096) {
      throw PictureError("the file is too short for the picture it declares");
    }
    return info;
  }

  // Sets the transforms for layout and reads every row into rows (top-down pointers); hook,
  // when set, sees each row once it is complete.
  void readImage(const PngInfo& info, bool palette, png_bytepp rows, size_t rowBytes,
                 RowHook hook = {}) {
    // The throw comes after the setjmp phase has returned, so the exception never passes through a
    // frame that longjmp could still use.
    if (!readImagePhase(info, palette, rows, rowBytes, hook)) fail();
  }

  std::vector<uint8_t> paletteColours() {
    png_colorp colours = nullptr;
    int count = 0;
    std::vector<uint8_t> out;
    // Gives an empty list for a file without a palette, otherwise three bytes per entry, red
    // first.
    if (png_get_PLTE(png_, info_, &colours, &count) == PNG_INFO_PLTE) {
      for (int i = 0; i < count; ++i)
        out.insert(out.end(), {colours[i].red, colours[i].green, colours[i].blue});
    }
    return out;
  }

private:
  bool readInfoPhase() {
    if (setjmp(errors_.jump)) return false;
    png_read_info(png_, info_);
    return true;
  }

  bool readImagePhase(const PngInfo& info, bool palette, png_bytepp rows, size_t rowBytes,
                      RowHook hook) {
    if (setjmp(errors_.jump)) return false;
    // 16-bit channels are reduced to 8, so every layout below is at most 8 bits per channel.
    if (info.bitDepth == 16) png_set_scale_16(png_);
    if (palette) {
      // In the palette layout, grey below 8 bits is widened to 8-bit values and a packed palette
      // is unpacked to one index per byte. 8-bit data is left as it is.
      if (info.bitDepth < 8) {
        if (info.colourType == PNG_COLOR_TYPE_GRAY) {
          png_set_expand_gray_1_2_4_to_8(png_);
        } else {
          png_set_packing(png_);
        }
      }
    } else {
      // In the colour layout, palette, grey and tRNS data are expanded and grey becomes RGB in
      // blue-green-red order. A 0 filler is added when there is no alpha, so every pixel takes 4
      // bytes.
      png_set_expand(png_);
      if ((info.colourType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png_);
      png_set_bgr(png_);
      if (!info.hasAlpha) png_set_filler(png_, 0, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    // A row size other than the caller's buffer size stops decoding with a libpng error, so no row
    // is written past its buffer.
    if (png_get_rowbytes(png_, info_) != rowBytes) png_error(png_, "unexpected row layout");
    if (info.interlaced) {
      // Rows are complete only after the last pass.
      png_read_image(png_, rows);
      // With interlacing, the hook is called for each row only after png_read_image has finished
      // every pass.
      for (int y = 0; hook.call && y < info.height; ++y) hook.call(hook.context, y);
    } else {
      for (int y = 0; y < info.height; ++y) {
        png_read_row(png_, rows[y], nullptr);
        if (hook.call) hook.call(hook.context, y);
      }
    }
    return true;
  }

  [[noreturn]] void fail() { throw PictureError(std::string("PNG: ") + errors_.message); }

  PngErrorState errors_;
  PngSource source_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// Moves the fourth byte of count pixels (blue, green, red, alpha) into alpha and leaves 0.
void splitAlpha(uint8_t* pixels, uint8_t* alpha, int count) {
  int x = 0;
#if defined(__SSE2__)
  // Sixteen pixels a step: each alpha shifted down its 32-bit lane, then packed to bytes.
  const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
  // The 16 alphas fit in bytes (0-255), so neither pack saturates, and pixel order is kept.
  for (; x + 16 <= count; x += 16) {
    __m128i v[4];
    for (int k = 0; k < 4; ++k)
      v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 4 * x + 16 * k));
    // Each 32-bit lane shifted right by 24 leaves its alpha in the low byte, ready to pack.
    const __m128i low = _mm_packs_epi32(_mm_srli_epi32(v[0], 24), _mm_srli_epi32(v[1], 24));
    const __m128i high = _mm_packs_epi32(_mm_srli_epi32(v[2], 24), _mm_srli_epi32(v[3], 24));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(alpha + x), _mm_packus_epi16(low, high));
    for (int k = 0; k < 4; ++k) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + 4 * x + 16 * k),
                       _mm_and_si128(v[k], keep));
    }
  }
#endif
  // Handles the pixels left over from the 16-pixel steps, or every pixel without SSE2.
  for (; x < count; ++x) {
    alpha[x] = pixels[4 * x + 3];
    pixels[4 * x + 3] = 0;
  }
}

// Top-down row pointers into bottom-up rows.
std::vector<png_bytep> bottomUpRows(uint8_t* bits, int height, size_t stride) {
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  // The first top-down row is the last stored row. For example, height 3 gives rows[0] = bits + 2
  // × stride.
  for (int y = 0; y < height; ++y) rows[y] = bits + static_cast<size_t>(height - 1 - y) * stride;
  return rows;
}

}  // namespace

PngInfo readPngInfo(std::span<const uint8_t> file) {
  PngReader reader(file);
  return reader.readInfo();
}

Picture decodePng(std::span<const uint8_t> file, PngLayout layout) {
  PngReader reader(file);
  const PngInfo info = reader.readInfo();
  Picture picture;
  FCDib& dib = picture.dib;
  // The palette layout is used only for palette or grey PNGs without alpha or tRNS; everything
  // else decodes to 32 bits.
  const bool palette =
      layout == PngLayout::KeepPalette && !info.hasAlpha &&
      (info.colourType == PNG_COLOR_TYPE_PALETTE || info.colourType == PNG_COLOR_TYPE_GRAY);
  if (palette) {
    dib.create(info.width, info.height, 8);
    if (info.colourType == PNG_COLOR_TYPE_GRAY) {
      // An 8-bit grey palette: entry i is the grey of value i.
      for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<uint8_t>(i);
        dib.colours[i] = RgbQuad{v, v, v, 0};
      }
    } else {
      const std::vector<uint8_t> rgb = reader.paletteColours();
      // The palette size comes from the file, and clrUsed records it.
      dib.colours.assign(rgb.size() / 3, RgbQuad{});
      for (size_t i = 0; i < dib.colours.size(); ++i) {
        // The palette arrives red first, so its bytes are reversed into RgbQuad's blue-green-red
        // order.
        dib.colours[i] = RgbQuad{rgb[3 * i + 2], rgb[3 * i + 1], rgb[3 * i], 0};
      }
      dib.info.clrUsed = static_cast<uint32_t>(dib.colours.size());
    }
    auto rows = bottomUpRows(dib.bits.data(), info.height, static_cast<size_t>(dib.rowSize()));
    // rowBytes is the width because there is one index per byte. The row pointers step by the
    // DIB's padded row size.
    reader.readImage(info, true, rows.data(), static_cast<size_t>(info.width));
    return picture;
  }

  dib.create(info.width, info.height, 32);
  // 32-bit rows need no padding, so the stride is width × 4 and matches libpng's row size.
  const size_t stride = static_cast<size_t>(info.width) * 4;
  auto rows = bottomUpRows(dib.bits.data(), info.height, stride);
  if (!info.hasAlpha) {
    reader.readImage(info, false, rows.data(), stride);
    return picture;
  }
  // The fourth byte arrives as alpha: each row moves it into the plane and leaves 0 behind.
  picture.alphaKind = AlphaKind::Full;
  const size_t alphaStride = static_cast<size_t>(picture.alphaRowSize());
  // The plane is alphaRowSize bytes per row, padded to 4 bytes.
  picture.alpha.resize(alphaStride * info.height);
  struct Split {
    png_bytep* rows;
    uint8_t* alpha;
    size_t alphaStride;
    int width;
    int height;
  } split{rows.data(), picture.alpha.data(), alphaStride, info.width, info.height};
  const auto splitRow = [](void* context, int y) {
    const auto& s = *static_cast<const Split*>(context);
    // The alpha plane is bottom-up too, so top-down row y goes to stored row height - 1 - y.
    uint8_t* a = s.alpha + s.alphaStride * static_cast<size_t>(s.height - 1 - y);
    splitAlpha(s.rows[y], a, s.width);
    // Clears the padding bytes at the end of the alpha row.
    for (size_t x = static_cast<size_t>(s.width); x < s.alphaStride; ++x) a[x] = 0;  // row padding
  };
  reader.readImage(info, false, rows.data(), stride, {splitRow, &split});
  return picture;
}

namespace {

void writeToVector(png_structp png, png_bytep data, png_size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

void flushNothing(png_structp) {}

struct PngWriteJob {
  int width;
  int height;
  int bitDepth;
  int colourType;
  const png_color* palette;
  int paletteCount;
  png_bytepp rows;  // top-down
};

// The same pattern as reading: only libpng calls between setjmp and return. A false result leaves
// the message in errors.
bool writePhase(png_structp png, png_infop info, PngErrorState& errors, const PngWriteJob& job) {
  if (setjmp(errors.jump)) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(job.width), static_cast<png_uint_32>(job.height),
               job.bitDepth, job.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Only palette jobs carry a palette; colour jobs leave it null.
  if (job.palette) png_set_PLTE(png, info, job.palette, job.paletteCount);
  png_write_info(png, info);
  png_write_image(png, job.rows);
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const Picture& picture) {
  const FCDib& dib = picture.dib;
  if (dib.empty()) throw PictureError("an empty picture cannot be stored");
  const int width = dib.width();
  const int height = dib.height();
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;  // top-down rows when converted
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  PngWriteJob job{width, height, 8, PNG_COLOR_TYPE_RGB, nullptr, 0, rows.data()};

  // The palette path is taken only without alpha. The palette has 2^bits entries, e.g. 16 for 4
  // bits, and entries beyond dib.colours are written black.
  if (dib.bitsPerPixel() <= 8 && !picture.hasAlpha()) {
    const int entries = 1 << dib.bitsPerPixel();
    for (int i = 0; i < entries; ++i) {
      const RgbQuad q = i < static_cast<int>(dib.colours.size()) ? dib.colours[i] : RgbQuad{};
      palette.push_back(png_color{q.red, q.green, q.blue});
    }
    job.bitDepth = dib.bitsPerPixel();
    job.colourType = PNG_COLOR_TYPE_PALETTE;
    job.palette = palette.data();
    job.paletteCount = entries;
    // The palette rows of a bitmap already have PNG's packing (first pixel in the high bits).
    for (int y = 0; y < height; ++y) rows[y] = const_cast<uint8_t*>(dib.storedRow(height - 1 - y));
  } else {
    // Any picture with alpha is written as 8-bit RGBA, even when its DIB has 8 bits or fewer.
    const int channels = picture.hasAlpha() ? 4 : 3;
    job.colourType = picture.hasAlpha() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    const size_t stride = static_cast<size_t>(width) * channels;
    pixels.resize(stride * height);
    std::vector<uint8_t> bgr0(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
      const int stored = height - 1 - y;
      // Each stored row is first converted to blue, green, red, 0 bytes, then reordered to red,
      // green, blue.
      dibRowToBgr0(dib, stored, bgr0.data());
      uint8_t* out = pixels.data() + stride * y;
      // The alpha row is taken at the stored index because the plane is bottom-up like the DIB.
      const uint8_t* alpha =
          picture.hasAlpha() ? picture.alpha.data() + picture.alphaRowSize() * stored : nullptr;
      for (int x = 0; x < width; ++x) {
        out[channels * x] = bgr0[4 * x + 2];
        out[channels * x + 1] = bgr0[4 * x + 1];
        out[channels * x + 2] = bgr0[4 * x];
        if (alpha) out[channels * x + 3] = alpha[x];
      }
      rows[y] = out;
    }
  }

  PngErrorState errors;
  std::vector<uint8_t> file;
  // errors is shared with onError through the error pointer and lives on this frame for the whole
  // write.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &errors, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    throw PictureError("libpng could not start");
  }
  png_set_write_fn(png, &file, writeToVector, flushNothing);
  const bool ok = writePhase(png, info, errors, job);
  // The write structures are freed before a failure is thrown, so neither path leaves them
  // allocated.
  png_destroy_write_struct(&png, &info);
  if (!ok) throw PictureError(std::string("PNG: ") + errors.message);
  return file;
}

}  // namespace yumetsu
