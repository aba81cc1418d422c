// One stream of a media file or capture device, read with libavformat and decoded with
// libavcodec to bottom-up RGB32 video or interleaved PCM. Each output pin owns one,
// so pins read the file independently of each other.
#pragma once

#include "CMediaDecoder.h"

#include <string>
#include <vector>

extern "C" {
#include <libavutil/avutil.h>
}

struct AVFormatContext;
struct AVInputFormat;
struct AVPacket;

// A decoded chunk handed out in parts no larger than a sample, each timed by its share.
struct SDecodedChunk {
  std::vector<BYTE> data;
  size_t offset = 0;
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;

  bool Done() const { return offset >= data.size(); }
  // Copies the next part into the sample and moves on; the part's times in the stream.
  void CopyPart(IMediaSample* sample, REFERENCE_TIME* partStart, REFERENCE_TIME* partStop);
};

class CMediaFileStream {
public:
  CMediaFileStream() = default;
  ~CMediaFileStream();
  CMediaFileStream(const CMediaFileStream&) = delete;
  CMediaFileStream& operator=(const CMediaFileStream&) = delete;

  // Opens the best stream of the kind whose decoder opens; VFW_E_NOT_FOUND without a file,
  // VFW_E_INVALID_FILE_FORMAT for one libavformat cannot read or a picture, VFW_E_NO_TYPES
  // without a decodable stream of the kind (a cover picture is no video stream).
  HRESULT Open(const std::string& path, AVMediaType kind);
  // Opens a device of a libavdevice input format; VFW_E_NOT_FOUND when it does not open.
  HRESULT OpenDevice(const AVInputFormat* format, const std::string& device, AVMediaType kind);
  void Close();

  // The uncompressed type the stream decodes to, and its largest sample.
  const CMediaType& Type() const { return m_Decoder.Type(); }
  LONG SampleSize() const { return m_Decoder.SampleSize(); }
  REFERENCE_TIME Duration() const { return m_Duration; }

  // Moves to the key frame at or before the time; samples then start from there.
  HRESULT Seek(REFERENCE_TIME position);
  // The next decoded sample, timed in the file's time: S_OK, S_FALSE at the end, or an error.
  HRESULT Next(std::vector<BYTE>& data, REFERENCE_TIME* start, REFERENCE_TIME* stop);
  // The next decoded sample as a chunk to hand out, from its start.
  HRESULT Next(SDecodedChunk& chunk);

  // Whether libavformat reads the file, no picture, and finds video or audio in it:
  // VFW_E_NOT_FOUND, VFW_E_UNKNOWN_FILE_TYPE or S_OK with the container as a stream subtype (GUID_NULL for
  // one without a subtype of its own).
  static HRESULT Probe(const std::string& path, GUID* subtype);

private:
  HRESULT OpenInput(const char* url, const AVInputFormat* format, AVMediaType kind);
  REFERENCE_TIME FrameTime(int64_t pts) const;
  // Cuts the part of a decoded sample before the file's 0 (the sound's lead-in); false when
  // nothing of it is left to deliver.
  bool DropBeforeStart(std::vector<BYTE>& data, REFERENCE_TIME* start, REFERENCE_TIME stop) const;
  // Whether the header's duration needs more bytes than the file has (a cut file).
  bool ClaimsMoreThanItHolds() const;
  // The duration the packets give, read through once; the stream is back at its start.
  REFERENCE_TIME MeasuredDuration();

  AVFormatContext* m_pFormat = nullptr;
  AVPacket* m_pPacket = nullptr;
  CMediaDecoder m_Decoder;
  int m_Stream = -1;
  REFERENCE_TIME m_Duration = 0;
  // The file's common start in its streams' time, subtracted from every sample's time.
  REFERENCE_TIME m_Origin = 0;
  REFERENCE_TIME m_NextTime = 0;
  bool m_bDraining = false;
  bool m_bEnded = false;
};
