// The file name of a sink filter, as IFileSinkFilter sets and answers it.
#pragma once

#include "streams.h"

#include <string>

class CSinkFileName {
public:
  HRESULT Set(LPCOLESTR fileName);
  // The name as task memory the caller frees; the type, when asked for, has the major type.
  HRESULT Get(LPOLESTR* fileName, AM_MEDIA_TYPE* type, REFGUID majorType) const;
  // The path in the file system's UTF-8; empty until a name is set.
  const std::string& Path() const { return m_Path; }

  static constexpr size_t kMaxPathLength = 4096;

private:
  std::string m_Path;
  std::u16string m_Name;
};
