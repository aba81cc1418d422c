// The audio renderer's clock: while the wave output device still has sound to play, the
// clock moves with the sound the device has played, so pictures keep time with the sound
// as the device hears it; otherwise, and without a device, it runs with the system's
// clock. It never goes back and never runs faster than the system's clock.
#pragma once

#include "CSystemClock.h"
#include "windows.h"

class CAudioRendererClock : public CSystemClock {
public:
  explicit CAudioRendererClock(LPUNKNOWN outer) : CSystemClock(outer) {}
  ~CAudioRendererClock() override;

  // The device's sound from here on starts playing at the reference time; NULL, or a
  // device about to be reset or closed, leaves the clock to the system's time.
  void Follow(HWAVEOUT device, DWORD bytesPerSecond, REFERENCE_TIME start);
  void Written(LONG bytes);
  // Whether the clock follows a device that still has sound to play.
  bool Following();

protected:
  REFERENCE_TIME CurrentTime() override;

private:
  // The bytes played since the device was followed, or -1 when it has played all.
  LONGLONG PlayingBytes();

  std::mutex m_Mutex;
  HWAVEOUT m_Device = nullptr;
  DWORD m_BytesPerSecond = 0;
  REFERENCE_TIME m_Start = 0;
  DWORD m_StartPosition = 0;
  LONGLONG m_Written = 0;
  // The system's time plus this is the clock's while it runs on its own.
  REFERENCE_TIME m_Offset = 0;
  REFERENCE_TIME m_Last = 0;
};
