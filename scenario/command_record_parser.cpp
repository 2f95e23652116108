/*
 * Passes copied command lines from the reading thread to one parsing thread through a
 * mutex-guarded queue. add fills current_, and handOver queues it and reuses a spare batch. run
 * reads each line into its record and returns the batch to spare_. finish hands over the rest and
 * waits until the queue is empty and the thread idle. An exception thrown while reading is stored
 * in failure_ and rethrown by the next handOver or finish.
 */
#include "scenario/command_record_parser.h"

#include <cstring>

#include "scenario/command_record.h"
#include "scenario/command_record_arena.h"

CommandRecordParser::CommandRecordParser(CommandRecordArena& arena)
    : arena_(arena), current_(std::make_unique<Batch>()), thread_([this] { run(); }) {
  current_->bytes.reserve(kBatchBytes);
}

CommandRecordParser::~CommandRecordParser() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // abandoned_ makes run return without reading the batches still waiting, so the join waits at
    // most for the batch being read.
    abandoned_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void CommandRecordParser::handOver() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The reader blocks while kMaxWaiting batches are queued, which bounds the copied bytes.
  changed_.wait(lock, [&] { return waiting_.size() < kMaxWaiting || failure_; });
  if (failure_) std::rethrow_exception(failure_);
  waiting_.push_back(std::move(current_));
  if (!spare_.empty()) {
    current_ = std::move(spare_.back());
    spare_.pop_back();
  }
  lock.unlock();
  changed_.notify_all();
  if (!current_) {
    current_ = std::make_unique<Batch>();
    current_->bytes.reserve(kBatchBytes);
  }
  current_->bytes.clear();
  current_->lines.clear();
}

void CommandRecordParser::finish() {
  if (!current_->lines.empty()) handOver();
  std::unique_lock<std::mutex> lock(mutex_);
  stopping_ = true;
  changed_.notify_all();
  // busy_ is needed because waiting_ empties as soon as run takes the last batch, before that
  // batch is read.
  changed_.wait(lock, [&] { return (waiting_.empty() && !busy_) || failure_; });
  if (failure_) std::rethrow_exception(failure_);
}

void CommandRecordParser::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return !waiting_.empty() || stopping_; });
    // With stopping_ set and nothing waiting, the thread ends; after a failure it reads no further
    // batch.
    if (abandoned_ || failure_ || waiting_.empty()) return;
    std::unique_ptr<Batch> batch = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    busy_ = true;
    lock.unlock();
    try {
      const char* bytes = batch->bytes.data();
      for (const Line& line : batch->lines) {
        // The text ends at the first zero of the stored bytes.
        const char* text = bytes + line.offset;
        size_t end = 0;
        line.record->readLine(std::string_view(text, strnlen(text, line.length)), &end, &arena_);
      }
    } catch (...) {
      lock.lock();
      failure_ = std::current_exception();
      busy_ = false;
      changed_.notify_all();
      return;
    }
    lock.lock();
    busy_ = false;
    spare_.push_back(std::move(batch));
    changed_.notify_all();
  }
}
