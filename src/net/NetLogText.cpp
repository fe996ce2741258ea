/*
 * Builds text for log lines: the current time, and the type and message of the exception being
 * handled.
 */
#include "net/NetLogText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include "app/DeviceTime.h"

std::string NowText() { return DeviceTime::Now().ToString(); }

std::string ExceptionTrace(std::string_view where) {
  std::string type = "unknown exception";
  if (const std::type_info* info = abi::__cxa_current_exception_type()) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(info->name(), nullptr, nullptr, &status),
                                                          &std::free);
    type = status == 0 && demangled ? demangled.get() : info->name();
  }
  return "at " + std::string(where) + " (" + type + ")";
}

std::string ExceptionMessage() {
  try {
    // Rethrows the current exception to inspect it; with none being handled, this terminates the
    // program.
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown exception";
  }
}
