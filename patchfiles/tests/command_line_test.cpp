// The command line of patchFiles.
#include <gtest/gtest.h>

#include <vector>

#include "patchfiles/command_line.h"

namespace patchfiles {
namespace {

// Puts the program name first as argv[0], so the tests pass a full argument vector.
CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "patchFiles");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, BatchOptions) {
  CommandLine line =
      parse({"--batch", "--patch-dir", "p", "--install-dir", "i", "--yes", "--allow-exec"});
  EXPECT_TRUE(line.error.empty()) << line.error;
  EXPECT_TRUE(line.batch);
  EXPECT_EQ(line.patchDir, "p");
  EXPECT_EQ(line.installDir, "i");
  EXPECT_EQ(line.answer, true);
  EXPECT_TRUE(line.allowExec);

  CommandLine dialogs = parse({"--patch-dir", "p"});
  EXPECT_TRUE(dialogs.error.empty());
  EXPECT_FALSE(dialogs.batch);
  // With no arguments, answer is false.
  EXPECT_FALSE(parse({}).answer) << "no answer given: the safe one is taken later";
}

// Each case must give an error: both --yes and --no, an option missing its value, "--exec", and
// --allow-exec, --yes or --install-dir without --batch.
TEST(CommandLine, UsageErrors) {
  const std::vector<std::vector<const char*>> wrong = {
      {"--batch", "--yes", "--no"},
      {"--batch", "--patch-dir"},
      {"--batch", "--exec"},
      {"--allow-exec"},
      {"--yes"},
      {"--install-dir", "x"},
  };
  // args.back() names the failing case in the message.
  for (const auto& args : wrong) EXPECT_FALSE(parse(args).error.empty()) << args.back();
}

}  // namespace
}  // namespace patchfiles
