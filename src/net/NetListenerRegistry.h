#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class INetListener;
class NetManager;

// Where the libraries that own server-message listeners say how to make
// them, so that NetManager creates every listener without including a later
// library's code. The client's boot declares the game's listeners in the
// order they are made, each library adds the factories of its own before
// NetManager is created, and NetManager then makes them in the declared
// order, whatever the order of the additions. A registry with nothing
// declared (a test's) takes any name and makes the listeners in the order
// they were added. Main thread.
class NetListenerRegistry {
 public:
  using Factory = std::function<std::unique_ptr<INetListener>(NetManager& manager)>;

  // The registry the game's NetManager reads.
  [[nodiscard]] static NetListenerRegistry& Global();

  // From now on only these names are taken, and made in this order; drops
  // every factory added so far.
  void Declare(std::span<const std::string_view> creationOrder);
  // False, with an error log, for a name not declared, a name already
  // added, or an empty factory.
  [[nodiscard]] bool Add(std::string_view listenerName, Factory factory);
  void Remove(std::string_view listenerName);
  // Drops every factory and the declaration.
  void Clear();
  [[nodiscard]] bool Contains(std::string_view listenerName) const;

  struct Entry {
    std::string_view name;
    Factory factory;
  };
  // The added factories in creation order; the names live as long as the
  // registry is not changed.
  [[nodiscard]] std::vector<Entry> InCreationOrder() const;

 private:
  struct Slot {
    std::string name;
    Factory factory;
  };
  [[nodiscard]] Slot* Find(std::string_view listenerName);

  std::vector<Slot> slots_;
  bool declared_ = false;
};
