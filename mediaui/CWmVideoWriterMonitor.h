// Keeps the Windows Media profile of a video type one that the machine has: a profile that
// the chosen version lacks, or that lacks the wanted streams, gives way to the profile of that
// version closest in bit rate. It owns nothing: the owners bind null, or destroy the monitor,
// before the records go.
#pragma once

#include "CVideoWriterMonitor2.h"

class CWmCodec;

class CWmVideoWriterMonitor : public CVideoWriterMonitor2 {
public:
  // An audio-only monitor keeps profiles with sound, the other kind profiles with pictures.
  explicit CWmVideoWriterMonitor(bool audioOnly);
  CWmVideoWriterMonitor(const CWmVideoWriterMonitor&) = delete;
  CWmVideoWriterMonitor& operator=(const CWmVideoWriterMonitor&) = delete;
  ~CWmVideoWriterMonitor() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  // Also binds the type's Windows Media codec.
  void SetMedia(CVideoType* type) override;

  void SetWmCodec(CWmCodec* codec);
  void Update();
  void UpdateProfile();

private:
  bool mAudioOnly;
  CWmCodec* mWmCodec = nullptr;
};
