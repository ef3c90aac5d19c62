#include "game/bridge/ad_service_bridge.h"

#include <charconv>
#include <string>

#include "engine/platform/java_host.h"

namespace {

void callService(const char* method) {
  eng::JavaHost::current().callStaticVoid(AdServiceBridge::kJavaClass, method);
}

// The banner height is asked for every frame: the names are made once.
int readSize(const std::string& method) {
  static const std::string javaClass = AdServiceBridge::kJavaClass;
  const auto text = eng::JavaHost::current().callStaticString(javaClass, method);
  return text ? AdServiceBridge::parseSize(*text) : 0;
}

}  // namespace

// Read as a stream extraction would (leading white space, a sign, digits up to
// the first other character), but without building a stream: the banner
// height is asked for every frame. from_chars ignores the locale.
int AdServiceBridge::parseSize(const std::string& text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  if (p != end && *p == '+') {
    ++p;
    if (p == end || *p < '0' || *p > '9') return 0;  // "+-3" is no number either
  }
  int value = 0;
  // Out-of-range numbers give no usable value rather than a clamped one.
  if (std::from_chars(p, end, value).ec != std::errc()) return 0;
  return value;
}

int AdServiceBridge::Get_Banner_Height() {
  static const std::string method = "Get_Banner_Height";
  return readSize(method);
}

int AdServiceBridge::Get_Banner_Width() {
  static const std::string method = "Get_Banner_Width";
  return readSize(method);
}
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
