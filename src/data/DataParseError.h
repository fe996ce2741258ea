#pragma once

#include <stdexcept>

// A table cell or list text that does not read as its kind. Thrown while a row
// is built; the table loader catches it, logs the line with its message and
// drops the row.
class DataParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
