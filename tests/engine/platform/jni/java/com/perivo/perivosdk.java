package com.perivo;

import org.tamburel.testing.JavaCallLog;

// The ad service as the native tests see it: the sixteen static methods the
// game calls, each recording its call; the banner sizes are what the test set.
public final class perivosdk {
  private static String bannerHeight = "";
  private static String bannerWidth = "";

  private perivosdk() {}

  // Not part of the service: lets the test choose the answers (null allowed).
  public static void setBannerSizes(String height, String width) {
    bannerHeight = height;
    bannerWidth = width;
  }

  public static String Get_Banner_Height() {
    JavaCallLog.record("perivosdk.Get_Banner_Height()");
    return bannerHeight;
  }

  public static String Get_Banner_Width() {
    JavaCallLog.record("perivosdk.Get_Banner_Width()");
    return bannerWidth;
  }

  public static void Show_Banner_Top() {
    JavaCallLog.record("perivosdk.Show_Banner_Top()");
  }

  public static void Show_Banner_Bottom() {
    JavaCallLog.record("perivosdk.Show_Banner_Bottom()");
  }

  public static void hide_Banner() {
    JavaCallLog.record("perivosdk.hide_Banner()");
  }

  public static void Show_Banner() {
    JavaCallLog.record("perivosdk.Show_Banner()");
  }

  public static void Show_More_Games() {
    JavaCallLog.record("perivosdk.Show_More_Games()");
  }

  public static void Show_Interstitial_AD() {
    JavaCallLog.record("perivosdk.Show_Interstitial_AD()");
  }

  public static void Show_Box_Landscape_Right() {
    JavaCallLog.record("perivosdk.Show_Box_Landscape_Right()");
  }

  public static void Show_Box_Landscape_Left() {
    JavaCallLog.record("perivosdk.Show_Box_Landscape_Left()");
  }

  public static void Hide_Box() {
    JavaCallLog.record("perivosdk.Hide_Box()");
  }

  public static void Show_Box_portrait_Top() {
    JavaCallLog.record("perivosdk.Show_Box_portrait_Top()");
  }

  public static void Show_Box_portrait_Center() {
    JavaCallLog.record("perivosdk.Show_Box_portrait_Center()");
  }

  public static void Show_Box_portrait_Bottom() {
    JavaCallLog.record("perivosdk.Show_Box_portrait_Bottom()");
  }

  public static void Show_Cross_Full_AD() {
    JavaCallLog.record("perivosdk.Show_Cross_Full_AD()");
  }

  public static void Coppa_Active() {
    JavaCallLog.record("perivosdk.Coppa_Active()");
  }
}
