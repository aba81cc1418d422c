// Keeps COM initialised for the thread while a guard lives. The first guard becomes
// sDirectShow until it goes. Every guard holds one count of the COM layer's counted
// initialisation, so a first guard that goes early cannot end COM under later ones.
#pragma once

class StDirectShow {
public:
  StDirectShow();
  // A copy never holds COM.
  StDirectShow(const StDirectShow&) {}
  StDirectShow& operator=(const StDirectShow&) { return *this; }
  virtual ~StDirectShow();

  static StDirectShow* sDirectShow;

private:
  bool mHoldsCom = false;
};
