#pragma once
// CommandRecordParser: reads the command lines of one bulk read (a project's million command
// records) on a thread of its own while the reading thread goes on with the rest of the file.
// Each line is copied when it is handed over, so the reader's window may move on at once; the
// lines go over in large batches, and at most a few batches wait at a time (the reader waits
// when the parser falls behind, so the copies never grow with the file).
//
// The result is the same as reading each line in place with
// UxKorvanEditData::readLine(line, &end, &arena): every record is read by the same code, in
// the order handed over, and the parser alone uses the arena's texts and name memo (the
// reading thread may still make records with arena.make()). A record handed over belongs to
// the parser until finish() returns: nothing else may look at it before then.

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CommandRecordArena;
class UxKorvanEditData;

class CommandRecordParser {
public:
  // Starts the parsing thread.
  explicit CommandRecordParser(CommandRecordArena& arena);
  // Stops the thread; records still waiting are left as they were (a read that failed).
  ~CommandRecordParser();
  CommandRecordParser(const CommandRecordParser&) = delete;
  CommandRecordParser& operator=(const CommandRecordParser&) = delete;

  // record is to read the text of line (the stored bytes of a string: the text ends at the
  // first zero; copied).
  void add(UxKorvanEditData& record, std::string_view line) {
    if (current_->bytes.size() + line.size() > kBatchBytes && !current_->lines.empty())
      handOver();
    current_->lines.push_back(
        {&record, static_cast<uint32_t>(current_->bytes.size()), static_cast<uint32_t>(line.size())});
    current_->bytes.append(line);
  }
  // Returns once every record handed over is read; rethrows what the parsing thread threw
  // (no memory).
  void finish();

private:
  static constexpr size_t kBatchBytes = size_t{256} << 10;
  static constexpr size_t kMaxWaiting = 8;  // batches handed over and not yet read

  struct Line {
    UxKorvanEditData* record;
    uint32_t offset;  // in bytes
    uint32_t length;
  };
  struct Batch {
    std::string bytes;
    std::vector<Line> lines;
  };

  // Queues the current batch and takes an empty one.
  void handOver();
  void run();

  CommandRecordArena& arena_;
  std::unique_ptr<Batch> current_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Batch>> waiting_;  // oldest first
  std::vector<std::unique_ptr<Batch>> spare_;    // read, to be filled again
  bool busy_ = false;       // the thread is reading a batch
  bool stopping_ = false;   // no more batches come
  bool abandoned_ = false;  // the read failed: leave the rest
  std::exception_ptr failure_;
  std::thread thread_;  // last: it starts once the members above are in place
};
