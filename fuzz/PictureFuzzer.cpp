// A picture file through the OLE picture loader, as the plain bitmap loader and as the
// loader that copies every picture into a 32-bit frame.
#include "CBitmapLoader.h"
#include "CDcBitmapLoader.h"
#include "FuzzInput.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  CoInitialize(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const std::string path = FuzzPath("picture");
  if (!WriteFuzzFile(path, data, size))
    return 0;
  CBitmapLoader plain;
  if (plain.Load(path.c_str())) {
    plain.GetColor();
    std::unique_ptr<unsigned char[]> bits(plain.GetData());
  }
  CDcBitmapLoader frame;
  if (frame.Load(path.c_str())) {
    volatile unsigned char first = frame.GetData() ? frame.GetData()[0] : 0;
    (void)first;
  }
  return 0;
}
