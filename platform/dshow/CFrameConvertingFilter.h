// The base of the filters that convert each frame with libswscale (the colour space
// converter and the video scaler): a repeated frame, a zero-length sample, passes as it is.
#pragma once

#include "CStreamTransformFilter.h"
#include "CVideoFrameConverter.h"

class CFrameConvertingFilter : public CStreamTransformFilter {
public:
  CFrameConvertingFilter(const TCHAR* name, LPUNKNOWN outer, REFCLSID clsid, LPCWSTR inputName, LPCWSTR outputName);

  HRESULT CheckInputType(const CMediaType* input) override;
  LONG GetOutputBufferSize() override;
  HRESULT Transform(IMediaSample* input) override;
  HRESULT StartStreaming() override;

protected:
  // Sets the converter up from the connected input to the output format and size.
  virtual bool ConfigureConverter(CVideoFrameConverter* converter, const SDibFormat& output, LONG width,
                                  LONG height) = 0;

private:
  CVideoFrameConverter m_Converter;
};
