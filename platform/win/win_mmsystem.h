// Wave output on the sound system's default playback device.
#pragma once

#include "win_types.h"
#include "win_wave.h"

typedef UINT MMRESULT;
DECLARE_HANDLE(HWAVEOUT);
typedef HWAVEOUT* LPHWAVEOUT;

#define MMSYSERR_NOERROR 0
#define MMSYSERR_ERROR 1
#define MMSYSERR_BADDEVICEID 2
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_NODRIVER 6
#define MMSYSERR_NOMEM 7
#define MMSYSERR_INVALFLAG 10
#define MMSYSERR_INVALPARAM 11
#define WAVERR_BADFORMAT 32
#define WAVERR_STILLPLAYING 33
#define WAVERR_UNPREPARED 34

#define WAVE_MAPPER ((UINT)-1)

#define CALLBACK_TYPEMASK 0x00070000
#define CALLBACK_NULL 0x00000000
#define CALLBACK_FUNCTION 0x00030000

#define WOM_OPEN 0x3BB
#define WOM_CLOSE 0x3BC
#define WOM_DONE 0x3BD

#define WHDR_DONE 0x00000001
#define WHDR_PREPARED 0x00000002
#define WHDR_INQUEUE 0x00000010

typedef struct wavehdr_tag {
  LPSTR lpData;
  DWORD dwBufferLength;
  DWORD dwBytesRecorded;
  DWORD_PTR dwUser;
  DWORD dwFlags;
  DWORD dwLoops;
  struct wavehdr_tag* lpNext;
  DWORD_PTR reserved;
} WAVEHDR, *PWAVEHDR, *LPWAVEHDR;

// Called with WOM_OPEN and WOM_CLOSE from waveOutOpen and waveOutClose, and with WOM_DONE
// (param1 = the header) on the device's own thread. It must call no waveOut function.
typedef void (*LPWAVECALLBACK)(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                               DWORD_PTR param2);

// Device 0 and WAVE_MAPPER are the ALSA device named by QZ_WAVE_OUT_DEVICE, else "default".
// Only consistent PCM formats of 8, 16, 24 or 32 bits open; the callback is CALLBACK_NULL or CALLBACK_FUNCTION.
MMRESULT waveOutOpen(LPHWAVEOUT device, UINT deviceId, LPCWAVEFORMATEX format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags);
MMRESULT waveOutPrepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT headerSize);
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT headerSize);
// Queues a prepared block; blocks play in the order written and each comes back WHDR_DONE.
MMRESULT waveOutWrite(HWAVEOUT device, LPWAVEHDR header, UINT headerSize);
// Stops playing and hands every queued block back as done; the position starts again at 0.
MMRESULT waveOutReset(HWAVEOUT device);

#define TIME_MS 0x0001
#define TIME_SAMPLES 0x0002
#define TIME_BYTES 0x0004

typedef struct mmtime_tag {
  UINT wType;
  union {
    DWORD ms;
    DWORD sample;
    DWORD cb;
    DWORD ticks;
    struct {
      BYTE hour;
      BYTE min;
      BYTE sec;
      BYTE frame;
      BYTE fps;
      BYTE dummy;
      BYTE pad[2];
    } smpte;
    struct {
      DWORD songptrpos;
    } midi;
  } u;
} MMTIME, *LPMMTIME;

// How much the device has played since it opened or was reset: in bytes, samples or
// milliseconds as asked; any other kind is answered in bytes.
MMRESULT waveOutGetPosition(HWAVEOUT device, LPMMTIME time, UINT size);
static_assert(sizeof(MMTIME) == 12, "MMTIME layout");
// Plays out what the device holds and closes it; refused while blocks are queued.
MMRESULT waveOutClose(HWAVEOUT device);
