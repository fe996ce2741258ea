// The item popup's modes whose drawing belongs to the features that own
// them: the gem choice and the skin card (gems and skins).
// Until each is built, its mode shows the popup's frame for it and logs that
// nothing more is drawn. Each feature replaces its definition here with a
// file of its own.
#include <string>

#include "engine/Log.h"
#include "features/bag/BagPopupWindow.h"

namespace {

void NotDrawnYet(const char* what) {
  engine::Log::Warning(std::string("BagPopupWindow: ") + what + " is not drawn in this build");
}

}  // namespace

void BagPopupWindow::ShowEquipDia() { NotDrawnYet("the gem choice"); }

void BagPopupWindow::ShowSkinInfo() { NotDrawnYet("the skin card"); }

