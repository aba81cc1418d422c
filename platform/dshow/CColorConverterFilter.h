// The colour space converter: any uncompressed format to any other of the same size.
#pragma once

#include "CFrameConvertingFilter.h"

class CColorConverterFilter : public CFrameConvertingFilter {
public:
  explicit CColorConverterFilter(LPUNKNOWN outer);
  static HRESULT Create(LPUNKNOWN outer, REFIID iid, LPVOID* object);

  HRESULT CheckTransform(const CMediaType* input, const CMediaType* output) override;
  HRESULT GetOutputType(int position, CMediaType* output) override;

protected:
  bool ConfigureConverter(CVideoFrameConverter* converter, const SDibFormat& output, LONG width, LONG height) override;
};
