/*
 * Rethrows the stored exception so that the catch clauses sort it by type.
 */
#include "app/ExceptionMessage.h"

std::string ExceptionMessage(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "未知异常";
  }
}
