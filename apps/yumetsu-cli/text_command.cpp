// yumetsu-cli text: lays a marked-up text out as the editor's text areas do and writes the
// result as a picture, so that writers can preview line breaks; and the plain text that the
// message dialog shows for a marked-up text.

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/yumetsu-cli/commands.h"
#include "core/encoding.h"
#include "core/prompter.h"
#include "editor/model/message_box_form.h"
#include "media/fc_layer_viewport.h"
#include "media/font_source.h"
#include "media/line_start_rule.h"
#include "media/picture_error.h"
#include "media/picture_file_io.h"
#include "media/png_codec.h"
#include "media/print_area.h"
#include "media/ux_layer_surface.h"
#include "platform/system_clock.h"

namespace yumetsu {

namespace {

// Printed after every usage error and also registered as the command's help, so both show the same
// text. The sizes it names (320, 240 and 16) are the values runRender starts from.
constexpr const char* kUsage =
    "yumetsu-cli text render [--width W] [--height H] [--font-size S] [--face NAME] [--outline]\n"
    "                        [--centre] TEXT OUT.png\n"
    "       yumetsu-cli text plain [--message] TEXT\n"
    "  render lays TEXT (markup between \"【\" and \"】\") into a W x H area (default 320 x 240;\n"
    "  font size 16, line height font size + 4, face \"ＭＳ ゴシック\") with the editor's\n"
    "  line-start rule, stops when the area is full, writes the area as a palette PNG and\n"
    "  prints each laid-out line and the return code (0: everything fitted, 2: the area was full).\n"
    "  plain prints the text the message dialog shows for TEXT (markup \"【】\", or \"⊆⊇\" with\n"
    "  --message) and the web addresses found in it.";

// kMaxSide bounds --width and --height, and kMaxFontSize bounds --font-size. The usage messages in
// runRender repeat these numbers, so change them together.
constexpr int kMaxSide = 8192;
constexpr int kMaxFontSize = 512;

int usage(const char* why) {
  std::fprintf(stderr, "yumetsu-cli text: %s\nusage: %s\n", why, kUsage);
  return 2;
}

// Accepts only a decimal number that fills the whole argument and lies in 1..max. With max 8192,
// "12" gives 12, while "12px", "", "0", "-3", "+5" and "9000" give nothing; from_chars takes
// neither a leading '+' nor spaces.
std::optional<int> parseSize(const char* text, int max) {
  int value = 0;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || ptr != end || value < 1 || value > max) return std::nullopt;
  return value;
}

std::string toUtf8(const FCString& cp932) { return cp932ToUtf8(cp932.view()).text; }

// What the text area says while laying out goes to stderr; an error box marks the job failed.
class ConsolePrompter final : public Prompter {
public:
  // Prints the title and text as one line on stderr and answers every prompt with kAnswerOk, so
  // layout never waits for input. An Error prompt sets failed, which runRender checks after
  // printing so that it returns 1 without writing the picture.
  int ask(const FCString& title, const FCString& text, PromptButtons, PromptKind kind) override {
    std::fprintf(stderr, "yumetsu-cli text: %s: %s\n", toUtf8(title).c_str(), toUtf8(text).c_str());
    if (kind == PromptKind::Error) failed = true;
    return kAnswerOk;
  }
  // Gives a default-constructed answer and prints nothing.
  CopyQueryAnswer askOverwrite(const FCString&, const FCString&) override { return {}; }
  bool failed = false;
};

// Any result other than kPrinted or kClearedAndContinued is described as output stopped.
const char* resultMeaning(int result) {
  switch (result) {
    case FCPrintArea::kPrinted: return "everything fitted";
    case FCPrintArea::kClearedAndContinued: return "the area was full, cleared and continued";
    default: return "the area is full: output stopped";
  }
}

// The layer's 8-bit surface with its palette as a picture.
Picture surfacePicture(const FCVSurface& surface) {
  // The picture gets the surface's width, height and 8-bit depth, so the surface's palette and
  // pixel bytes can be copied over unchanged.
  Picture picture;
  picture.dib.create(surface.width(), surface.height(), 8);
  picture.dib.colours.assign(surface.palette().begin(), surface.palette().end());
  picture.dib.bits = surface.pixels().vector();  // the same bottom-up rows padded to 4 bytes
  return picture;
}

// Parses the options, converts TEXT and the face name to CP932, builds a one-layer viewport, and
// lays the text out in a print area on that layer. It then writes the layer as a PNG and lists the
// laid-out lines. The exit status is 0 whenever the picture is written, even when the area was
// full.
int runRender(int argc, char** argv) {
  int width = 320, height = 240, fontSize = 16;
  bool outline = false, centre = false;
  std::string face;
  std::vector<const char*> operands;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Consumes the next argument even when it is invalid. A missing value or one outside 1..max is
    // a usage error; for example, "--width 0" exits with 2.
    auto sizeOption = [&](int& target, int max) {
      if (i + 1 >= argc) return false;
      const std::optional<int> value = parseSize(argv[++i], max);
      if (value) target = *value;
      return value.has_value();
    };
    if (arg == "--width") {
      if (!sizeOption(width, kMaxSide)) return usage("--width takes a number from 1 to 8192");
    } else if (arg == "--height") {
      if (!sizeOption(height, kMaxSide)) return usage("--height takes a number from 1 to 8192");
    } else if (arg == "--font-size") {
      if (!sizeOption(fontSize, kMaxFontSize))
        return usage("--font-size takes a number from 1 to 512");
    } else if (arg == "--face") {
      if (i + 1 >= argc) return usage("--face takes a name");
      face = argv[++i];
    } else if (arg == "--outline") {
      outline = true;
    } else if (arg == "--centre") {
      centre = true;
    } else if (arg.starts_with("--")) {
      return usage("unknown option");
    } else {
      operands.push_back(argv[i]);
    }
  }
  // Exactly two operands are needed; TEXT without OUT.png, or a third word, is a usage error.
  if (operands.size() != 2) return usage("expected TEXT and OUT.png");
  const TextConversion text = utf8ToCp932(operands[0]);
  if (!text) {
    std::fprintf(stderr, "yumetsu-cli text: TEXT cannot be written in CP932 (byte %zu)\n",
                 text.errorOffset);
    return 1;
  }
  // An empty --face converts to empty text, which is passed on as a null face name.
  const TextConversion faceName = utf8ToCp932(face);
  if (!faceName) {
    std::fprintf(stderr, "yumetsu-cli text: NAME cannot be written in CP932 (byte %zu)\n",
                 faceName.errorOffset);
    return 1;
  }

  // Layer 1 covers the whole base at the requested size; the UxLayerSurface below draws on that
  // same layer number.
  FCLayerViewport view(systemClock());
  view.createLayerBase(width, height);
  view.createLayer(1, width, height, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, -1, 0);
  UxLayerSurface layer(view, 1);
  layer.setPaletteEntry(0, 255, 255, 255);  // the background: white

  ConsolePrompter prompter;
  FCPrintArea area(systemFontSource(), prompter);
  // When the surface cannot be made, the command ends with status 1 before any layout is
  // attempted.
  if (!area.attach(&layer, false)) {
    std::fprintf(stderr, "yumetsu-cli text: cannot create a %d x %d surface\n", width, height);
    return 1;
  }
  area.setFont(fontSize, -1, -1, -1, -1, faceName.text.empty() ? nullptr : faceName.text.c_str());
  // With the default font size 16, lines are set 20 pixels apart.
  area.setLineHeight(fontSize + 4);
  area.setLineStartForbidden(editorLineStartCharacters());
  // kStopWhenFull is always set, so a full area ends the output instead of being cleared. The
  // outline and centre flags are added only when asked for.
  area.setFlags(FCPrintArea::kStopWhenFull | (outline ? FCPrintArea::kOutline : 0) |
                (centre ? FCPrintArea::kCentre : 0));
  if (outline) {  // white letters in a black outline
    area.setTextColour(0, 0xFFFFFF);
    area.setOutlineColour(0, 0x000000);
  }
  // The print rectangle covers the whole layer from its origin.
  area.setRect(0, 0, width, height);
  // Markup is split with the default delimiters. The result is kept only for the summary line, not
  // for the exit status.
  const int result =
      area.print(parseMarkup(text.text, defaultDelimiters()), FCPrintArea::kKeepCursor);
  // An error box shown during layout ends the command before the picture is written.
  if (prompter.failed) return 1;

  try {
    writePictureFile(std::string(operands[1]), encodePng(surfacePicture(*layer.surface())));
  } catch (const PictureError& e) {
    std::fprintf(stderr, "yumetsu-cli text: %s: %s\n", operands[1], e.what());
    return 1;
  }
  // Each laid-out piece is printed with its position, numbered from 1.
  int line = 0;
  for (const PrintedPiece& piece : area.lastPieces())
    std::printf("line %d (%d, %d): %s\n", ++line, piece.at.x, piece.at.y,
                toUtf8(piece.text).c_str());
  std::printf("return code: %d (%s)\n", result, resultMeaning(result));
  return 0;
}

int runPlain(int argc, char** argv) {
  bool message = false;
  std::vector<const char*> operands;
  for (int i = 0; i < argc; ++i) {
    // "--message" chooses messageDelimiters; any other argument starting with "--" is a usage
    // error.
    if (std::strcmp(argv[i], "--message") == 0)
      message = true;
    else if (std::strncmp(argv[i], "--", 2) == 0)
      return usage("unknown option");
    else
      operands.push_back(argv[i]);
  }
  if (operands.size() != 1) return usage("expected TEXT");
  const TextConversion text = utf8ToCp932(operands[0]);
  if (!text) {
    std::fprintf(stderr, "yumetsu-cli text: TEXT cannot be written in CP932 (byte %zu)\n",
                 text.errorOffset);
    return 1;
  }
  // Only the returned model's plain text and its detected addresses are printed.
  const MessageBoxForm model =
      messageBox(managerTitle(), FCString(std::string_view(text.text)), true,
                 message ? messageDelimiters() : defaultDelimiters());
  std::printf("%s\n", toUtf8(model.plainText()).c_str());
  for (const DetectedAddress& a : model.addresses())
    std::printf("address: %s\n", a.address.c_str());
  return 0;
}

// Dispatches on the first word and shifts the arguments by one, so each subcommand reads its own
// options from index 0.
int runText(int argc, char** argv) {
  if (argc < 1) return usage("expected render or plain");
  if (std::strcmp(argv[0], "render") == 0) return runRender(argc - 1, argv + 1);
  if (std::strcmp(argv[0], "plain") == 0) return runPlain(argc - 1, argv + 1);
  return usage("expected render or plain");
}

CliCommandRegistrar textCommand{
    {"text", "preview the layout of a marked-up text, or its plain text", kUsage, runText}};

}  // namespace

}  // namespace yumetsu
