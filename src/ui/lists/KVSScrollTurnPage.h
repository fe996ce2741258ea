#pragma once

#include "ui/lists/ScrollViewCore.h"

// A scroll view that counts page turns between 0 and ShowIndexMax while its
// content moves freely as in an ordinary scroll view: each drag that went at
// least 40 units turns the counter by one. A UI component placed by window
// templates; main thread only.
//
// Template property, beyond the scroll core's: "ShowIndexMax".
class KVSScrollTurnPage final : public ScrollViewCore {
 public:
  KVSScrollTurnPage() : ScrollViewCore(ScrollViewPolicy::Paging()) {}
  KVSScrollTurnPage(const KVSScrollTurnPage& other)
      : ScrollViewCore(other), ShowIndex(other.ShowIndex), ShowIndexMax(other.ShowIndexMax) {}

  engine::Vector2 moveDirection;
  // 0 until the first enable, 1 after every enable.
  int32_t ShowIndex = 0;
  int32_t ShowIndexMax = 1;

  [[nodiscard]] std::unique_ptr<engine::Component> Clone() const override {
    return std::make_unique<KVSScrollTurnPage>(*this);
  }
  void LoadProperties(const engine::PropertyReader& properties) override;

 protected:
  void OnEnable() override;
  engine::Vector2 CalculateOffset(engine::Vector2 delta) override;
};
