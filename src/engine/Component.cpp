/*
 * Forwards lookups to the owning object, whose pointer is null until the component is attached, so
 * constructors must not use them. TypeName needs no owner.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

RectTransform* Component::GetRectTransform() const { return gameObject_->GetRectTransform(); }

const std::string& Component::Name() const { return gameObject_->Name(); }

std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // The returned buffer is malloc-allocated, so it is freed after copying; on failure the mangled
  // name is used.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string result = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return result;
}

}  // namespace engine
