// The maker's video scaler: resizes frames, keeping their colour format, and fits the
// picture's aspect ratio into the frame's by stretching, cropping or letterboxing.
#pragma once

#include "CFrameConvertingFilter.h"
#include "dshow_writers.h"

class CVideoScalerFilter : public CFrameConvertingFilter, public IVideoScaler {
public:
  explicit CVideoScalerFilter(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  DECLARE_IUNKNOWN
  STDMETHODIMP NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT CheckTransform(const CMediaType* input, const CMediaType* output) override;
  HRESULT GetOutputType(int position, CMediaType* output) override;

  STDMETHODIMP SetUseInputSize(bool useInputSize) override;
  STDMETHODIMP SetWidth(unsigned short width) override;
  STDMETHODIMP SetHeight(unsigned short height) override;
  STDMETHODIMP SetAutoInputAspect(bool automatic) override;
  STDMETHODIMP SetAutoOutputAspect(bool automatic) override;
  STDMETHODIMP SetInputAspectRatio(double ratio) override;
  STDMETHODIMP SetOutputAspectRatio(double ratio) override;
  STDMETHODIMP SetScaling(DWORD scaling) override;

protected:
  bool ConfigureConverter(CVideoFrameConverter* converter, const SDibFormat& output, LONG width, LONG height) override;

private:
  // The output size: the input's, or the size set (even, at least 2).
  void OutputSize(LONG* width, LONG* height);

  bool m_UseInputSize = true;
  LONG m_Width = 0;
  LONG m_Height = 0;
  bool m_AutoInputAspect = true;
  bool m_AutoOutputAspect = true;
  double m_InputAspect = 4.0 / 3.0;
  double m_OutputAspect = 4.0 / 3.0;
  DWORD m_Scaling = 2;
};
