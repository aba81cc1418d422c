// RTF streamed into a rich edit control, written out again as RTF and as text; what the
// control writes must read back to the same RTF.
#include "windows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct SBytes {
  std::string bytes;
  size_t offset = 0;
};

DWORD Read(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read)
{
  auto* input = reinterpret_cast<SBytes*>(cookie);
  size_t count = std::min(input->bytes.size() - input->offset, size_t(size));
  std::memcpy(buffer, input->bytes.data() + input->offset, count);
  input->offset += count;
  *read = LONG(count);
  return 0;
}

DWORD Write(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* written)
{
  reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), size_t(size));
  *written = size;
  return 0;
}

void StreamIn(HWND edit, std::string bytes)
{
  SBytes input{std::move(bytes), 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&input), 0, Read};
  SendMessage(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
}

std::string StreamOut(HWND edit, WPARAM format)
{
  std::string bytes;
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&bytes), 0, Write};
  SendMessage(edit, EM_STREAMOUT, format, reinterpret_cast<LPARAM>(&stream));
  return bytes;
}

HWND NewEdit()
{
  return CreateWindowEx(0, RICHEDIT_CLASS10A, "", ES_MULTILINE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool started = (QzEnsureApplication(), true);
  (void)started;
  // New controls for each input: a document keeps every format it has seen.
  HWND first = NewEdit();
  HWND second = NewEdit();
  if (!first || !second)
    std::abort();
  StreamIn(first, std::string(reinterpret_cast<const char*>(data), size));
  StreamOut(first, SF_TEXT);
  std::string written = StreamOut(first, SF_RTF);
  StreamIn(second, written);
  if (StreamOut(second, SF_RTF) != written)
    std::abort();
  DestroyWindow(first);
  DestroyWindow(second);
  QzProcessPendingMessages();
  return 0;
}
