// A profile: name, description, runtime version and the streams a writer is to produce.
#pragma once

#include "WmfStreamConfig.h"
#include "com_object.h"

#include <vector>

class CWmfProfile : public TComObject<IWMProfile, IID_IWMProfile> {
public:
  explicit CWmfProfile(WMT_VERSION version);

  void SetNameText(const std::u16string& name) { mName = name; }
  void SetDescriptionText(const std::u16string& description) { mDescription = description; }
  // FALSE for an invalid record or a stream number the profile has already.
  bool Add(const SWmfStreamInfo& stream);

  STDMETHODIMP GetVersion(WMT_VERSION* version) override;
  STDMETHODIMP GetName(WCHAR* name, DWORD* length) override;
  STDMETHODIMP SetName(const WCHAR* name) override;
  STDMETHODIMP GetDescription(WCHAR* description, DWORD* length) override;
  STDMETHODIMP SetDescription(const WCHAR* description) override;
  STDMETHODIMP GetStreamCount(DWORD* count) override;
  STDMETHODIMP GetStream(DWORD index, IWMStreamConfig** stream) override;
  STDMETHODIMP GetStreamByNumber(WORD number, IWMStreamConfig** stream) override;
  STDMETHODIMP RemoveStream(IWMStreamConfig* stream) override;
  STDMETHODIMP RemoveStreamByNumber(WORD number) override;
  STDMETHODIMP AddStream(IWMStreamConfig* stream) override;
  STDMETHODIMP ReconfigStream(IWMStreamConfig* stream) override;
  STDMETHODIMP CreateNewStream(REFGUID type, IWMStreamConfig** stream) override;
  // Streams are never mutually exclusive here: a writer produces every stream of a profile.
  STDMETHODIMP GetMutualExclusionCount(DWORD* count) override;
  STDMETHODIMP GetMutualExclusion(DWORD index, IWMMutualExclusion** exclusion) override;
  STDMETHODIMP RemoveMutualExclusion(IWMMutualExclusion* exclusion) override;
  STDMETHODIMP AddMutualExclusion(IWMMutualExclusion* exclusion) override;
  STDMETHODIMP CreateNewMutualExclusion(IWMMutualExclusion** exclusion) override;

  static constexpr size_t kMaxStreams = 8;
  static constexpr size_t kMaxDescriptionLength = 1024;

private:
  std::vector<SWmfStreamInfo>::iterator Find(WORD number);
  HRESULT Handout(const SWmfStreamInfo& stream, IWMStreamConfig** out);

  WMT_VERSION mVersion;
  std::u16string mName;
  std::u16string mDescription;
  std::vector<SWmfStreamInfo> mStreams;
};
