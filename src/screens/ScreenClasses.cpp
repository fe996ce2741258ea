/*
 * Pairs component types with the string names they are looked up by, in one list. Register is
 * given the type itself, so a class added to the list needs its header included here as well.
 */
#include "screens/ScreenClasses.h"

#include "engine/ComponentRegistry.h"
#include "screens/AccountInfoWindow.h"
#include "screens/AgreementWindow.h"
#include "screens/ConnectServerWindow.h"
#include "screens/CreatingCharacterWindow.h"
#include "screens/DefenceIndulgeWindow.h"
#include "screens/LoadingWindow.h"
#include "screens/LoginWindow.h"
#include "screens/LumenSDKListener.h"
#include "screens/OpenWindow.h"
#include "screens/PrivacyWindow.h"
#include "screens/RealNameWindow.h"
#include "screens/ServerElement.h"
#include "screens/TencentLoginWindow.h"
#include "screens/WelfareWindow.h"
#include "screens/marquee/DrawMarqueeWindow.h"
#include "screens/notice/AnnounceElement.h"
#include "screens/notice/AnnouncementWindow.h"
#include "screens/settings/PopupSetWindow.h"
#include "screens/settings/SetWindow.h"

// Nothing ties a string to its class at compile time: after a class is renamed the old string
// stays in force until it is changed here too. FeatureNav::CanOpen depends on a window's class
// being registered, so a window left out of this list ends in the not-open tip there.
void RegisterScreenClasses(engine::ComponentRegistry& registry) {
  registry.Register<DefenceIndulgeWindow>("DefenceIndulgeWindow");
  registry.Register<AgreementWindow>("AgreementWindow");
  registry.Register<PrivacyWindow>("PrivacyWindow");
  registry.Register<LoadingWindow>("LoadingWindow");
  registry.Register<ConnectServerWindow>("ConnectServerWindow");
  registry.Register<TencentLoginWindow>("TencentLoginWindow");
  registry.Register<AccountInfoWindow>("AccountInfoWindow");
  registry.Register<RealNameWindow>("RealNameWindow");
  registry.Register<LoginWindow>("LoginWindow");
  // An Element, not a window; the registry takes it the same way, as both are component classes.
  registry.Register<ServerElement>("ServerElement");
  registry.Register<CreatingCharacterWindow>("CreatingCharacterWindow");
  registry.Register<OpenWindow>("OpenWindow");
  registry.Register<WelfareWindow>("WelfareWindow");
  registry.Register<LumenSDKListener>("LumenSDKListener");
  registry.Register<DrawMarqueeWindow>("DrawMarqueeWindow");
  registry.Register<AnnouncementWindow>("AnnouncementWindow");
  registry.Register<AnnounceElement>("AnnounceElement");
  registry.Register<SetWindow>("SetWindow");
  registry.Register<PopupSetWindow>("PopupSetWindow");
}
