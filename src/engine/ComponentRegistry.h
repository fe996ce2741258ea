#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

// The component classes templates may name, by name: one explicit list that
// each layer adds its classes to at start-up (the UI toolkit's controls, the
// game's windows and elements), never by static registration. Owned by the
// Engine. Main thread.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // A second registration of a name replaces the first (logged).
  void Register(std::string typeName, Factory factory);
  template <typename T>
  void Register(std::string typeName) {
    Register(std::move(typeName), [] { return std::make_unique<T>(); });
  }
  [[nodiscard]] bool Contains(std::string_view typeName) const;
  // nullptr for an unknown name.
  [[nodiscard]] std::unique_ptr<Component> Create(std::string_view typeName) const;
  [[nodiscard]] std::vector<std::string> TypeNames() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
