#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "data/records/BuffSvrData.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui
class PanelBinder;
class Window;

// The top bar's readouts: the player's name, worn title, level or deify
// level with experience and the chapter it waits for, coin and gold, the
// active buffs (a tap opens the buff window) and the red dots of the main
// buttons. The bar owns them; they bind and own their controls (Parts).
// Touches: its Parts; the store's player record; the buff window through
// the feature navigation. Main thread.
class TopBarReadouts {
 public:
  struct Parts {
    engine::Handle<engine::ui::Text> RoleName;
    engine::Handle<engine::ui::Text> RoleTitle;
    engine::Handle<engine::ui::Text> RoleLv;
    engine::Handle<engine::ui::Text> RoleDia;
    engine::Handle<engine::ui::Text> RoleCoin;
    engine::Handle<engine::ui::Text> RoleExpVal;
    engine::Handle<engine::ui::Text> LvUnlock;
    engine::Handle<engine::ui::Slider> RoleExpSd;
    engine::Handle<engine::GameObject> Unlock;
    engine::Handle<engine::ui::Image> levelFrame;
    engine::Handle<engine::ui::Text> levelCaption;
    // The eight buff icons in order.
    std::vector<engine::Handle<engine::ui::Button>> listBuff;
    std::vector<engine::Handle<engine::ui::Image>> buffPictures;
    engine::Handle<engine::GameObject> dotCharacter;
    engine::Handle<engine::GameObject> dotSkill;
    engine::Handle<engine::GameObject> dotPet;
  };

  explicit TopBarReadouts(Window& owner) : owner_(owner) {}
  TopBarReadouts(const TopBarReadouts&) = delete;
  TopBarReadouts& operator=(const TopBarReadouts&) = delete;

  // bar: the look-ups below the bar's root.
  void Bind(PanelBinder bar);
  void HideUnlock();
  // Every readout afresh; all empty without a player.
  void ShowUserInfo();
  void ShowTitle();
  void ShowCurrencies();
  void ShowLevel();
  void ShowBuffs();

  [[nodiscard]] const Parts& Controls() const { return parts_; }

 private:
  void ShowRedPoints();
  void HideBuffs();
  void ClearTexts();
  void TapBuff(size_t index);

  Window& owner_;
  Parts parts_;
  // By icon index, a copy of the buff each shown one stands for (the player
  // record may be replaced meanwhile).
  std::map<int32_t, BuffSvrData> dicBuff;
  // Per icon: it shows the activity buff.
  std::array<bool, 8> activityIcon_{};
};
