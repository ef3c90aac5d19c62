package com.perivo;

// The ad and cross-promotion service's class as the game calls it, standing
// in until the service's own library is put in its place: every call does
// nothing, the banner is 0 high and 0 wide, so the game keeps its full height.
public final class perivosdk {
  private perivosdk() {}

  public static String Get_Banner_Height() { return "0"; }

  public static String Get_Banner_Width() { return "0"; }

  public static void Show_Banner_Top() {}

  public static void Show_Banner_Bottom() {}

  public static void hide_Banner() {}

  public static void Show_Banner() {}

  public static void Show_More_Games() {}

  public static void Show_Interstitial_AD() {}

  public static void Show_Box_Landscape_Right() {}

  public static void Show_Box_Landscape_Left() {}

  public static void Hide_Box() {}

  public static void Show_Box_portrait_Top() {}

  public static void Show_Box_portrait_Center() {}

  public static void Show_Box_portrait_Bottom() {}

  public static void Show_Cross_Full_AD() {}

  public static void Coppa_Active() {}
}
