#pragma once

#include <memory>

// Identity and lifetime of event observers that are not member functions of an
// engine object (lambdas, free functions, plain objects). Keep the token in
// the owner: the bus forgets the token's observers once the token is
// destroyed, so a forgotten removal cannot call into a dead owner. Not
// copyable; each token is one identity. Main thread only.
class ObserverToken {
 public:
  ObserverToken() : alive_(std::make_shared<char>(0)) {}
  ObserverToken(const ObserverToken&) = delete;
  ObserverToken& operator=(const ObserverToken&) = delete;

  [[nodiscard]] const void* Identity() const { return alive_.get(); }
  [[nodiscard]] std::weak_ptr<const void> Lifetime() const { return alive_; }

 private:
  std::shared_ptr<char> alive_;
};
