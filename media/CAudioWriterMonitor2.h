// Chooses the audio compressor that matches the export container. It owns nothing: the
// owners of the records bind null, or destroy the monitor, before the records go.
#pragma once

#include "CListener.h"

class CAudioCodec;
class CVideoType;

class CAudioWriterMonitor2 : public CListener {
public:
  CAudioWriterMonitor2() = default;
  // Not copied: a copy would hold records it does not listen to.
  CAudioWriterMonitor2(const CAudioWriterMonitor2& other) = delete;
  CAudioWriterMonitor2& operator=(const CAudioWriterMonitor2& other) = delete;
  ~CAudioWriterMonitor2() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  // Binds the type with its audio codec (or null for both), then brings the codec up to
  // date.
  virtual void SetVideoType(CVideoType* type);

  void SetAudioCodec(CAudioCodec* codec);

  void Update();
  // MPEG-1 gets MP3, Windows Media gets Windows Media Audio V2, WAV gets PCM; other
  // containers leave the compressor as it is. The writer settings read the containers
  // otherwise: MP3 is container 3 there, and Windows Media takes their own audio type.
  void UpdateAudioType();

private:
  CVideoType* mVideoType = nullptr;
  CAudioCodec* mAudioCodec = nullptr;
};
