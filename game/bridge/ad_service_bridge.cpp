#include "game/bridge/ad_service_bridge.h"

#include <locale>
#include <sstream>
#include <string>

#include "engine/platform/java_host.h"

namespace {

void callService(const char* method) {
  eng::JavaHost::current().callStaticVoid(AdServiceBridge::kJavaClass, method);
}

int readSize(const char* method) {
  const auto text = eng::JavaHost::current().callStaticString(AdServiceBridge::kJavaClass, method);
  return text ? AdServiceBridge::parseSize(*text) : 0;
}

}  // namespace

int AdServiceBridge::parseSize(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());  // no digit grouping, whatever the global locale
  int value = 0;
  // A failed extraction, out-of-range numbers included, leaves no usable value.
  if (!(in >> value)) return 0;
  return value;
}

int AdServiceBridge::Get_Banner_Height() { return readSize("Get_Banner_Height"); }
int AdServiceBridge::Get_Banner_Width() { return readSize("Get_Banner_Width"); }
void AdServiceBridge::Show_Banner_Top() { callService("Show_Banner_Top"); }
void AdServiceBridge::Show_Banner_Bottom() { callService("Show_Banner_Bottom"); }
void AdServiceBridge::Hide_Banner() { callService("hide_Banner"); }
void AdServiceBridge::Show_Banner() { callService("Show_Banner"); }
void AdServiceBridge::Show_MoreGames() { callService("Show_More_Games"); }
void AdServiceBridge::Show_InterstitialAD() { callService("Show_Interstitial_AD"); }
void AdServiceBridge::Show_BoxAD_Landscape_Right() { callService("Show_Box_Landscape_Right"); }
void AdServiceBridge::Show_BoxAD_Landscape_Left() { callService("Show_Box_Landscape_Left"); }
void AdServiceBridge::Hide_BoxAD() { callService("Hide_Box"); }
void AdServiceBridge::Show_BoxAD_portrait_Top() { callService("Show_Box_portrait_Top"); }
void AdServiceBridge::Show_BoxAD_portrait_Center() { callService("Show_Box_portrait_Center"); }
void AdServiceBridge::Show_BoxAD_portrait_Bottom() { callService("Show_Box_portrait_Bottom"); }
void AdServiceBridge::Show_interstitial_Cross_Promotion() { callService("Show_Cross_Full_AD"); }
void AdServiceBridge::Coppa_Active() { callService("Coppa_Active"); }
