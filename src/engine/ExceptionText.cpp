/*
 * Rethrows the exception in flight to learn its type and logs its message.
 */
#include "engine/ExceptionText.h"

#include <exception>

#include "engine/Log.h"

namespace engine::detail {

void LogCurrentException(std::string_view where) {
  std::string what = "unknown exception";
  try {
    // With no exception being handled, this would terminate the process.
    throw;
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
  }
  Log::Error(std::string(where) + ": " + what);
}

}  // namespace engine::detail
