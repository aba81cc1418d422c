// Keeps an output file's extension matching the export container, and applies the DV
// picture rule when the DV compressor is chosen. It owns nothing: the owners of the
// records bind null, or destroy the monitor, before the records go.
#pragma once

#include "CListener.h"
#include "CString.h"

class CPersistFile;
class CVideoCodec;
class CVideoOutput;
class CVideoType;

class CVideoWriterMonitor2 : public CListener {
public:
  CVideoWriterMonitor2() = default;
  // Not copied: a copy would hold records it does not listen to.
  CVideoWriterMonitor2(const CVideoWriterMonitor2& other) = delete;
  CVideoWriterMonitor2& operator=(const CVideoWriterMonitor2& other) = delete;
  ~CVideoWriterMonitor2() override = default;

  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;
  // Binds the type with its video codec and video output (or null for all), then brings
  // the output file up to date.
  virtual void SetMedia(CVideoType* type);

  // The extension is brought into line at the next container change or Update.
  void SetFile(CPersistFile* file);
  void SetVideoCodec(CVideoCodec* codec);
  void SetVideoOutput(CVideoOutput* output);

  // The bound container's extension; empty for containers without one.
  CString GetFileExtension() const;
  void Update();
  void UpdateFile();
  // With the DV compressor, brings the output picture to a DV frame.
  void UpdateVideoOutput();

private:
  CVideoType* mVideoType = nullptr;
  CPersistFile* mFile = nullptr;
  CVideoCodec* mVideoCodec = nullptr;
  CVideoOutput* mVideoOutput = nullptr;
};
