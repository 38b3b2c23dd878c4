// Standard input and output in memory, for running the console and the whole dialogue
// in-process: input comes from a byte string, output is collected, and the write calls are
// recorded so that tests can see how the output was handed over.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/system.h"

class MemoryStreams final : public SystemStreams {
 public:
  explicit MemoryStreams(std::string input, bool is_char_device = false)
      : input_(std::move(input)), is_char_device_(is_char_device) {}

  // What reached standard output, and standard error.
  const std::string& output() const { return output_; }
  const std::string& error_output() const { return error_output_; }
  // The size of every write call made to standard output, in order.
  const std::vector<std::size_t>& writes() const { return writes_; }
  // How many read calls asked for more after the input had already ended.
  int reads_after_end() const { return reads_after_end_; }
  std::size_t input_consumed() const { return input_pos_; }

  // Faults to inject.
  IoStatus open_input_status;
  IoStatus open_output_status;
  IoStatus read_status;      // returned by every read once set
  IoStatus end_read_status;  // returned once, by the first read that finds the input used up
  IoStatus write_status;     // returned by writes once `write_budget` is spent
  std::size_t write_budget = SIZE_MAX;      // bytes that may be written before writes fail
  std::size_t read_block_limit = SIZE_MAX;  // deliver at most this many bytes per read

  IoStatus OpenInput() override { return open_input_status; }

  IoStatus OpenOutput(bool* is_char_device) override {
    if (open_output_status.failed()) return open_output_status;
    *is_char_device = is_char_device_;
    return {};
  }

  IoStatus Read(std::uint8_t* buffer, std::size_t capacity, std::size_t* count) override {
    *count = 0;
    if (read_status.failed()) return read_status;
    if (input_pos_ == input_.size()) {
      if (end_read_status.failed()) {
        IoStatus status = end_read_status;
        end_read_status = {};
        return status;
      }
      if (ended_) ++reads_after_end_;
      ended_ = true;
      return {};
    }
    std::size_t n = std::min({capacity, read_block_limit, input_.size() - input_pos_});
    std::memcpy(buffer, input_.data() + input_pos_, n);
    input_pos_ += n;
    *count = n;
    return {};
  }

  IoStatus Write(const std::uint8_t* data, std::size_t size) override {
    writes_.push_back(size);
    std::size_t room = write_budget < size ? write_budget : size;
    output_.append(reinterpret_cast<const char*>(data), room);
    write_budget -= room;
    if (room < size) return write_status.failed() ? write_status : IoStatus{101};
    return {};
  }

  void WriteToErrorStream(const std::uint8_t* data, std::size_t size) override {
    error_output_.append(reinterpret_cast<const char*>(data), size);
  }

 private:
  std::string input_;
  std::size_t input_pos_ = 0;
  bool ended_ = false;
  int reads_after_end_ = 0;
  bool is_char_device_;
  std::string output_;
  std::string error_output_;
  std::vector<std::size_t> writes_;
};
