#pragma once

#include <cstdint>
#include <memory>

class PetElement;
class PetSvrData;

// What the pet cell's taps call on the window it lives in. The pet window
// and the development window come later than the cell, so the cell reaches
// them through these interfaces: the window class derives from the one it
// answers, and the cell finds it with the manager's typed look-up (Find).
// A window that is missing or does not answer is logged and
// the tap does nothing more. Main thread only.

// PetWindow (33): the tapped cell of its bag and the pet it shows.
class IPetChooser {
 public:
  virtual ~IPetChooser() = default;
  virtual void ChooseTarget(PetElement* cell, const std::shared_ptr<PetSvrData>& pet) = 0;
};

// PetDevelopWindow (43): the pet list's choice, the material slot's remove
// button, and the fight-team main slot (which sets choosePos to the slot,
// 0, and then shows the pet list for it).
class IPetDevelop {
 public:
  virtual ~IPetDevelop() = default;
  virtual void ChoosePet(const std::shared_ptr<PetSvrData>& pet) = 0;
  virtual void ClearSmeltSwallowChoose() = 0;
  virtual void SetChoosePos(int32_t pos) = 0;
  virtual void ShowPetbag() = 0;
};
