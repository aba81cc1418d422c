// The video encoders, installed video compressors found by name: "Video In" of any type,
// "Video Out" offering video, a quality, and the codec's dialogs and state.
#pragma once

#include "CHandle.h"
#include "CInOutFilter.h"
#include "TFilterLeaf.h"

struct IAMVfwCompressDialogs;
struct IAMVideoCompression;

class CVideoEncoderFilter : public CInOutFilter {
public:
  CVideoEncoderFilter(CDirectShowGraph* graph, const char* name);
  ~CVideoEncoderFilter() override;

  // In percent; taken at Create by a codec that takes a quality.
  void SetQuality(unsigned char quality) { mQuality = quality; }

  // The encoder runs without a reference clock.
  bool Create() override;
  void Release() override;

  // The codec's dialogs and its state, while the encoder is created.
  bool HasAboutDialog();
  bool PromptAboutDialog(HWND parent);
  bool HasSettingDialog();
  bool PromptSettingDialog(HWND parent);
  bool SetData(CHandle* state);
  bool GetData(CHandle* state);

private:
  bool ShowDialog(int dialog, HWND parent, bool query);

  unsigned char mQuality = 50;
  IAMVfwCompressDialogs* mDialogs = nullptr;
  IAMVideoCompression* mCompression = nullptr;
};

QZ_FILTER_LEAF(CDivxEncoder, CVideoEncoderFilter, AsVideoCompressor("divx"));
QZ_FILTER_LEAF(CDvEncoder, CVideoEncoderFilter, AsVideoCompressor("DV Video Encoder"));
QZ_FILTER_LEAF(CIndeo32Encoder, CVideoEncoderFilter, AsVideoCompressor("iv32"));
QZ_FILTER_LEAF(CIndeo44Encoder, CVideoEncoderFilter, AsVideoCompressor("iv41"));
QZ_FILTER_LEAF(CIndeo51Encoder, CVideoEncoderFilter, AsVideoCompressor("Indeo® video 5"));
QZ_FILTER_LEAF(CMjpegEncoder, CVideoEncoderFilter, AsVideoCompressor("MJPEG Compressor"));
QZ_FILTER_LEAF(CCinepakEncoder, CVideoEncoderFilter, AsVideoCompressor("cvid"));
QZ_FILTER_LEAF(CRleEncoder, CVideoEncoderFilter, AsVideoCompressor("mrle"));
QZ_FILTER_LEAF(CVideo1Encoder, CVideoEncoderFilter, AsVideoCompressor("msvc"));
