// The output settings of the video writing products: those of the audio writer, the
// video compressor, the picture and the Windows Media profile, and the compressors'
// own state as handed in by the caller.
#pragma once

#include "CAudioWriterSetting.h"
#include "CHandle.h"

class CVideoWriterSetting : public CAudioWriterSetting {
  QZ_PERSIST_CLASS(CVideoWriterSetting)

public:
  static const long kType = 'vwrs';
  static const long kVideoTypeChanged = 'vwrt';
  static const long kUseOriginalChanged = 'vwru';
  static const long kWidthChanged = 'vwrv';
  static const long kHeightChanged = 'vwrw';
  static const long kFrameRateChanged = 'vwrx';
  static const long kProfileChanged = 'vwry';

  // DV, in a frame DV allows.
  CVideoWriterSetting();
  CVideoWriterSetting(const CVideoWriterSetting& other) = default;
  CVideoWriterSetting& operator=(const CVideoWriterSetting& other) = default;
  ~CVideoWriterSetting() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CAudioWriterSetting::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CVideoWriterSetting(*this); }
  // The compressor blocks are neither stored nor loaded.
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  CString GetFileExtension() const override;
  // The output file takes the container's extension; the audio type stays.
  void SideEffectSplitterTypeChanged() override;
  // DV has frames of its own size and rate.
  virtual bool ValidateUseOriginal(bool use) { return use && mVideoType != kVideoDv; }
  virtual void SideEffectUseOriginalChanged() {}
  virtual EVideoType ValidateVideoType(EVideoType type) { return type; }
  // Choosing DV brings the picture to a DV frame.
  virtual void SideEffectVideoTypeChanged();
  virtual unsigned short ValidateWidth(unsigned short width);
  virtual void SideEffectWidthChanged() {}
  virtual unsigned short ValidateHeight(unsigned short height);
  virtual void SideEffectHeightChanged() {}
  // A rate that is not above 0 (not-a-number included) becomes 0.
  virtual double ValidateFrameRate(double rate) { return rate > 0.0 ? rate : 0.0; }
  virtual void SideEffectFrameRateChanged() {}
  virtual CString ValidateProfile(const char* profile) { return CString(profile); }
  virtual void SideEffectProfileChanged() {}

  // Keep the input's size and frame rate.
  bool SetUseOriginal(bool use);
  bool GetUseOriginal() const { return mUseOriginal; }
  bool SetVideoType(EVideoType type);
  EVideoType GetVideoType() const { return mVideoType; }
  bool SetWidth(unsigned short width);
  unsigned short GetWidth() const { return mWidth; }
  bool SetHeight(unsigned short height);
  unsigned short GetHeight() const { return mHeight; }
  bool SetFrameRate(double rate);
  double GetFrameRate() const { return mFrameRate; }
  // The Windows Media profile's name.
  bool SetProfile(const char* profile);
  const CString& GetProfile() const { return mProfile; }

  // The compressors' state: copies of size bytes, announced to nobody. A returned
  // pointer stays valid until the block next changes.
  void SetVideoSetting(const unsigned char* data, unsigned long size);
  const unsigned char* GetVideoSetting(unsigned long& size) const;
  void SetAudioSetting(const unsigned char* data, unsigned long size);
  const unsigned char* GetAudioSetting(unsigned long& size) const;

private:
  static void CopyBlock(CHandle& block, const unsigned char* data, unsigned long size);
  static const unsigned char* GetBlock(const CHandle& block, unsigned long& size);

  EVideoType mVideoType = kVideoDv;
  bool mUseOriginal = false;
  unsigned short mWidth;
  unsigned short mHeight;
  double mFrameRate;
  CString mProfile;
  CHandle mVideoSetting;
  CHandle mAudioSetting;
};
