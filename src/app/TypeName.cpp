/*
 * Reduces a runtime type to its bare class name, so "ns::Pool<ns::Item>" becomes "Pool".
 */
#include "app/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

std::string ClassNameOf(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free. If it fails, the raw name is
  // used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop template arguments first so their namespaces do not count.
  if (const auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
  if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}
