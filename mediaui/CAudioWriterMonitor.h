// Keeps the audio writer settings of the converter and recorder products within what the
// machine writes: a change of container brings a compressor for it, and a change of one format
// field corrects the next one down. It owns nothing: the owner binds null, or destroys the
// monitor, before the setting goes.
#pragma once

#include "CListener.h"

class CAudioCompressor;
class CAudioWriterSetting;

class CAudioWriterMonitor : public CListener {
public:
  CAudioWriterMonitor() = default;
  CAudioWriterMonitor(const CAudioWriterMonitor&) = delete;
  CAudioWriterMonitor& operator=(const CAudioWriterMonitor&) = delete;
  ~CAudioWriterMonitor() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  // Binding checks nothing: the setting is corrected from its next change on.
  virtual void SetSetting(CAudioWriterSetting* setting);
  virtual void SideEffectSplitterTypeChanged();
  virtual void SideEffectAudioTypeChanged();
  virtual void SideEffectSampleRateChanged();
  virtual void SideEffectChannelCountChanged();
  virtual void SideEffectBitsPerSampleChanged();

  // The "ACM Wrapper" for WAV files, the compressor of the audio type for MP3 and AVI files;
  // NULL for other containers and when none is installed.
  CAudioCompressor* GetCompressor() const;

protected:
  CAudioWriterSetting* GetSetting() const { return mSetting; }

private:
  CAudioWriterSetting* mSetting = nullptr;
};
