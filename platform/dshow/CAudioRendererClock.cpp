/*
 * Derives the time from the bytes a wave device has played, or from the system's clock plus a kept
 * offset when no device has sound left. Follow sets the starting point, Written extends how far
 * the device can be followed, and CurrentTime chooses between the two sources; one mutex guards
 * their shared state.
 */
#include "CAudioRendererClock.h"

#include <algorithm>

namespace {

constexpr REFERENCE_TIME kUnitsPerSecond = 10000000;

} // namespace

CAudioRendererClock::~CAudioRendererClock()
{
  // Done here, while this class's CurrentTime and its mutex still exist.
  StopAdvising();
}

void CAudioRendererClock::Follow(HWAVEOUT device, DWORD bytesPerSecond, REFERENCE_TIME start)
{
  MMTIME position = {};
  position.wType = TIME_BYTES;
  if (device && (bytesPerSecond == 0 || waveOutGetPosition(device, &position, sizeof position) != MMSYSERR_NOERROR))
    device = nullptr;
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Device = device;
  m_BytesPerSecond = bytesPerSecond;
  m_Start = start;
  m_StartPosition = position.u.cb;
  m_Written = 0;
}

void CAudioRendererClock::Written(LONG bytes)
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  m_Written += std::max<LONG>(bytes, 0);
}

bool CAudioRendererClock::Following()
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  return PlayingBytes() >= 0;
}

LONGLONG CAudioRendererClock::PlayingBytes()
{
  // Callers hold m_Mutex already; it is not recursive, so it must not be locked here.
  MMTIME position = {};
  position.wType = TIME_BYTES;
  if (!m_Device || waveOutGetPosition(m_Device, &position, sizeof position) != MMSYSERR_NOERROR)
    return -1;
  // The byte count of the device wraps at 4 GB; the difference does not.
  LONGLONG played = DWORD(position.u.cb - m_StartPosition);
  return played < m_Written ? played : -1;
}

REFERENCE_TIME CAudioRendererClock::CurrentTime()
{
  std::lock_guard<std::mutex> lock(m_Mutex);
  REFERENCE_TIME system = SystemTime();
  REFERENCE_TIME time = system + m_Offset;
  LONGLONG played = PlayingBytes();
  // With 176400 bytes a second, 88200 bytes played give m_Start plus 5000000 units, half a second.
  if (played >= 0)
    time = std::min(time, m_Start + played * kUnitsPerSecond / m_BytesPerSecond);
  time = std::max(time, m_Last);
  m_Last = time;
  // Taken anew at each call, so when the sound runs out the time goes on from its last value
  // without a jump.
  m_Offset = time - system;
  return time;
}
