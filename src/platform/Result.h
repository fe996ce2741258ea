#pragma once

#include <optional>
#include <string>
#include <utility>

namespace platform {

// The outcome of an operation on outside data or the operating system: a value, or
// an error text for the log. Marked [[nodiscard]] so that no caller drops a failure.
template <class T>
class [[nodiscard]] Result {
 public:
  static Result Ok(T value) { return Result(std::move(value), {}); }
  static Result Fail(std::string error) { return Result(std::nullopt, std::move(error)); }

  bool IsOk() const { return value_.has_value(); }
  explicit operator bool() const { return IsOk(); }

  // Only valid when IsOk().
  T& Value() & { return *value_; }
  const T& Value() const& { return *value_; }
  T&& Value() && { return std::move(*value_); }

  // Empty when IsOk().
  const std::string& Error() const { return error_; }

 private:
  Result(std::optional<T> value, std::string error)
      : value_(std::move(value)), error_(std::move(error)) {}

  std::optional<T> value_;
  std::string error_;
};

// A Result without a value.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status({}); }
  static Status Fail(std::string error) { return Status(error.empty() ? "unknown error" : std::move(error)); }

  bool IsOk() const { return error_.empty(); }
  explicit operator bool() const { return IsOk(); }
  const std::string& Error() const { return error_; }

 private:
  explicit Status(std::string error) : error_(std::move(error)) {}

  std::string error_;
};

}  // namespace platform
