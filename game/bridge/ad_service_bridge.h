#pragma once

#include <string>

// The game's mirror of the ad and cross-promotion service on the Java side:
// one static call per static Java method of kJavaClass. It holds no state and
// decides nothing; the scenes decide when ads show. When the service's class
// or a method is missing, the calls do nothing and the sizes are 0.
class AdServiceBridge {
 public:
  static constexpr const char* kJavaClass = "com/perivo/perivosdk";

  // Banner sizes in pixels as the service reports them; 0 when it is missing
  // or its text is not a number.
  static int Get_Banner_Height();
  static int Get_Banner_Width();
  // Requests to the service; nothing waits for the ad to appear.
  static void Show_Banner_Top();                    // "Show_Banner_Top": banner at the top edge
  static void Show_Banner_Bottom();                 // "Show_Banner_Bottom": banner at the bottom edge
  static void Hide_Banner();                        // "hide_Banner"
  static void Show_Banner();                        // "Show_Banner": the hidden banner again
  static void Show_MoreGames();                     // "Show_More_Games": the cross-promotion page
  static void Show_InterstitialAD();                // "Show_Interstitial_AD": a full-screen ad
  static void Show_BoxAD_Landscape_Right();         // "Show_Box_Landscape_Right"
  static void Show_BoxAD_Landscape_Left();          // "Show_Box_Landscape_Left"
  static void Hide_BoxAD();                         // "Hide_Box"
  static void Show_BoxAD_portrait_Top();            // "Show_Box_portrait_Top"
  static void Show_BoxAD_portrait_Center();         // "Show_Box_portrait_Center"
  static void Show_BoxAD_portrait_Bottom();         // "Show_Box_portrait_Bottom"
  static void Show_interstitial_Cross_Promotion();  // "Show_Cross_Full_AD": a full-screen cross-promotion
  static void Coppa_Active();                       // "Coppa_Active"

  // The integer a formatted stream extraction reads from `text` (white space
  // skipped, optional sign, digits); 0 when it does not start with a number or
  // the number does not fit an int.
  static int parseSize(const std::string& text);
};
