// The loops shared by the scalers (internal to qzcore): sources read the input through
// a scaler's maps, and the output steps know only the output layout. Maps hold offsets
// from the plane starts, which the sources take from the scaler at each frame.
#pragma once

#include "CVideoScaler.h"
#include "UColorSpace.h"

#include <cstdint>
#include <cstring>

struct SRgbSample {
  unsigned char r, g, b;
};

inline uint16_t ReadWord(const unsigned char* p)
{
  uint16_t word;
  std::memcpy(&word, p, 2);
  return word;
}

inline void WriteWord(unsigned char* p, uint16_t word)
{
  std::memcpy(p, &word, 2);
}

// Writes every pixel of the output rectangle of an RGB frame: source.Row(i) gives a
// callable that yields the sample of output column j; write(p, sample) stores one pixel.
template <class TSource, class TWriter>
void ScaleToRgb(const CVideoScaler& scaler, const TSource& source, const TWriter& write)
{
  unsigned char* out = scaler.GetOutputDataStart();
  long line = scaler.GetOutputLineSize();
  long step = scaler.GetOutputBytePerPixel();
  unsigned int width = scaler.GetOutputWidth();
  for (unsigned int i = 0; i < scaler.GetOutputHeight(); ++i, out += line) {
    auto sample = source.Row(i);
    unsigned char* p = out;
    for (unsigned int j = 0; j < width; ++j, p += step)
      write(p, sample(j));
  }
}

// Writes 8-bit red, green and blue at their positions; a fourth byte keeps its value.
struct SRgbWriter {
  int red, green, blue;
  void operator()(unsigned char* p, SRgbSample s) const
  {
    p[red] = s.r;
    p[green] = s.g;
    p[blue] = s.b;
  }
};

struct SRgb16Writer {
  bool rgb555;
  void operator()(unsigned char* p, SRgbSample s) const
  {
    WriteWord(p, rgb555 ? UColorSpace::MakeRgb555(s.r, s.g, s.b) : UColorSpace::MakeRgb565(s.r, s.g, s.b));
  }
};

// The steps of a YUV output, chosen by the output colour. source.LumaRow(i) gives a
// callable that yields the luma of output column j of luma row i; source.ChromaRow(i)
// one that stores the chroma pair of column j of chroma row i. Grey-scale steps write
// the processor's grey U and V. Odd widths and heights leave the last column or row of
// the subsampled layouts as it was.
template <class TSource> class TYuvOutputSteps {
public:
  TYuvOutputSteps(const CVideoScaler& scaler, const TSource& source)
      : mScaler(scaler), mSource(source),
        mLumaStart(scaler.GetOutputYDataStart() + scaler.GetOutputYOffset()), mLumaLine(scaler.GetOutputYLineSize()),
        mLumaStep(scaler.GetOutputYBytePerPixel()), mChromaStep(scaler.GetOutputUBytePerPixel())
  {
  }

  // The step of the output colour, in colour or grey-scale.
  void Run(bool colour)
  {
    switch (mScaler.GetOutputColor()) {
    case colorAyuv:
      Yuv444(colour);
      break;
    case colorUyvy:
    case colorYuy2:
    case colorYvyu:
      Yuv422(colour);
      break;
    case colorIyuv:
    case colorYv12:
      Yuv420Planar(colour);
      break;
    case colorYvu9:
      Yuv9Planar(colour);
      break;
    case colorLuma:
      ScaleSelfY();
      break;
    default:
      break;
    }
  }

  void ColorScaleSelfYuv444() { Yuv444(true); }
  void GreyScaleScaleSelfYuv444() { Yuv444(false); }
  void ColorScaleSelfYuv422() { Yuv422(true); }
  void GreyScaleScaleSelfYuv422() { Yuv422(false); }
  void ColorScaleSelfYuv420Planar() { Yuv420Planar(true); }
  void GreyScaleScaleSelfYuv420Planar() { Yuv420Planar(false); }
  void ColorScaleSelfYuv9Planar() { Yuv9Planar(true); }
  void GreyScaleScaleSelfYuv9Planar() { Yuv9Planar(false); }
  void ScaleSelfY() { Luma(Height(), Width()); }

private:
  unsigned int Width() const { return mScaler.GetOutputWidth(); }
  unsigned int Height() const { return mScaler.GetOutputHeight(); }

  void Yuv444(bool colour) { Planes(Height(), Width(), 1, Height(), Width(), colour); }
  void Yuv422(bool colour) { Planes(Height(), Width() & ~1u, 1, Height(), Width() / 2, colour); }
  void Yuv420Planar(bool colour) { Planes(Height() & ~1u, Width() & ~1u, 2, Height() / 2, Width() / 2, colour); }
  void Yuv9Planar(bool colour) { Planes(Height(), Width(), 4, Height() / 4, Width() / 4, colour); }

  // Each chroma row is written right after the first luma row it belongs to, while the
  // input rows both read are still in the cache.
  void Planes(unsigned int lumaRows, unsigned int lumaColumns, unsigned int subsampling, unsigned int chromaRows,
              unsigned int chromaColumns, bool colour)
  {
    unsigned char* outU = mScaler.GetOutputUDataStart() + mScaler.GetOutputUOffset();
    unsigned char* outV = mScaler.GetOutputVDataStart() + mScaler.GetOutputVOffset();
    long chromaLine = mScaler.GetOutputULineSize();
    for (unsigned int i = 0; i < lumaRows; ++i) {
      LumaRow(i, lumaColumns);
      unsigned int k = i / subsampling;
      if (i % subsampling == 0 && k < chromaRows)
        ChromaRow(k, outU + long(k) * chromaLine, outV + long(k) * chromaLine, chromaColumns, colour);
    }
  }

  void Luma(unsigned int rows, unsigned int columns)
  {
    for (unsigned int i = 0; i < rows; ++i)
      LumaRow(i, columns);
  }

  void LumaRow(unsigned int i, unsigned int columns)
  {
    unsigned char* p = mLumaStart + long(i) * mLumaLine;
    long step = mLumaStep;
    auto luma = mSource.LumaRow(i);
    for (unsigned int j = 0; j < columns; ++j, p += step)
      *p = luma(j);
  }

  void ChromaRow(unsigned int i, unsigned char* u, unsigned char* v, unsigned int columns, bool colour)
  {
    long step = mChromaStep;
    if (!colour) {
      unsigned char greyU = mScaler.GetGreyU(), greyV = mScaler.GetGreyV();
      for (unsigned int j = 0; j < columns; ++j, u += step, v += step)
        *u = greyU, *v = greyV;
      return;
    }
    auto chroma = mSource.ChromaRow(i);
    for (unsigned int j = 0; j < columns; ++j, u += step, v += step)
      chroma(j, *u, *v);
  }

  const CVideoScaler& mScaler;
  const TSource& mSource;
  unsigned char* mLumaStart;
  long mLumaLine, mLumaStep, mChromaStep;
};

// 8-bit RGB pixels (103 to 107) through one map pair.
struct SRgbSource {
  const unsigned char* start;
  const CResizeMap& x;
  const CResizeMap& y;
  int red, green, blue;

  auto Row(unsigned int i) const
  {
    const unsigned char* row = start + y.Map(i);
    const long* map = x.GetMap();
    int r = red, g = green, b = blue;
    return [=](unsigned int j) {
      const unsigned char* p = row + map[j];
      return SRgbSample{p[r], p[g], p[b]};
    };
  }
};

// 16-bit words through one map pair.
struct SWordSource {
  const unsigned char* start;
  const CResizeMap& x;
  const CResizeMap& y;

  auto Row(unsigned int i) const
  {
    const unsigned char* row = start + y.Map(i);
    const long* map = x.GetMap();
    return [=](unsigned int j) { return ReadWord(row + map[j]); };
  }
};

// 16-bit RGB words expanded to 8-bit components: the 5-6-5 masks for 102, else 5-5-5.
struct SRgb16Source {
  SWordSource words;
  bool rgb565;

  auto Row(unsigned int i) const
  {
    auto word = words.Row(i);
    uint16_t rm = rgb565 ? UColorSpace::sRGB565RMask : UColorSpace::sRGB555RMask;
    uint16_t gm = rgb565 ? UColorSpace::sRGB565GMask : UColorSpace::sRGB555GMask;
    uint16_t bm = rgb565 ? UColorSpace::sRGB565BMask : UColorSpace::sRGB555BMask;
    uint8_t rs = rgb565 ? UColorSpace::sRGB565RShift : UColorSpace::sRGB555RShift;
    uint8_t gs = rgb565 ? UColorSpace::sRGB565GShift : UColorSpace::sRGB555GShift;
    uint8_t bs = rgb565 ? UColorSpace::sRGB565BShift : UColorSpace::sRGB555BShift;
    return [=](unsigned int j) {
      uint16_t w = word(j);
      return SRgbSample{UColorSpace::RGB16toR(w, rm, rs), UColorSpace::RGB16toG(w, gm, gs),
                        UColorSpace::RGB16toB(w, bm, bs)};
    };
  }
};

// YUV samples of any RGB source: luma through the luma maps, chroma through the chroma
// maps; the three colours of one sample always come from one input pixel.
template <class TRgbSource> struct TRgbToYuvSource {
  TRgbSource luma;
  TRgbSource chroma;

  auto LumaRow(unsigned int i) const
  {
    auto pixel = luma.Row(i);
    return [=](unsigned int j) {
      SRgbSample s = pixel(j);
      return UColorSpace::RGBtoY(s.r, s.g, s.b);
    };
  }
  auto ChromaRow(unsigned int i) const
  {
    auto pixel = chroma.Row(i);
    return [=](unsigned int j, unsigned char& u, unsigned char& v) {
      SRgbSample s = pixel(j);
      u = UColorSpace::RGBtoCb(s.r, s.g, s.b);
      v = UColorSpace::RGBtoCr(s.r, s.g, s.b);
    };
  }
};

// The planes of a YUV input: luma through the luma maps, both chroma planes through the
// chroma maps (U and V planes always share their geometry).
struct SYuvSource {
  const unsigned char* yStart;
  const unsigned char* uStart;
  const unsigned char* vStart;
  const CResizeMap& lumaX;
  const CResizeMap& lumaY;
  const CResizeMap& chromaX;
  const CResizeMap& chromaY;

  auto LumaRow(unsigned int i) const
  {
    const unsigned char* row = yStart + lumaY.Map(i);
    const long* map = lumaX.GetMap();
    return [=](unsigned int j) { return row[map[j]]; };
  }
  auto ChromaRow(unsigned int i) const
  {
    const unsigned char* rowU = uStart + chromaY.Map(i);
    const unsigned char* rowV = vStart + chromaY.Map(i);
    const long* map = chromaX.GetMap();
    return [=](unsigned int j, unsigned char& u, unsigned char& v) {
      u = rowU[map[j]];
      v = rowV[map[j]];
    };
  }
  // Colour pixels for an RGB output.
  auto Row(unsigned int i) const
  {
    auto luma = LumaRow(i);
    auto chroma = ChromaRow(i);
    return [=](unsigned int j) {
      unsigned char y = luma(j), u, v;
      chroma(j, u, v);
      return SRgbSample{UColorSpace::YCbCrtoR(y, u, v), UColorSpace::YCbCrtoG(y, u, v), UColorSpace::YCbCrtoB(y, u, v)};
    };
  }
};

// Grey pixels of the luma alone for an RGB output.
struct SLumaSource {
  SYuvSource planes;

  auto Row(unsigned int i) const
  {
    auto luma = planes.LumaRow(i);
    return [=](unsigned int j) {
      unsigned char grey = UColorSpace::GreytoColor(luma(j));
      return SRgbSample{grey, grey, grey};
    };
  }
};

// The source of a YUV input's planes, each started at its sample position.
inline SYuvSource MakeYuvSource(const CVideoProcessor& input, const CResizeMap& lumaX, const CResizeMap& lumaY,
                                const CResizeMap& chromaX, const CResizeMap& chromaY)
{
  int y, u, v;
  UColorSpace::GetYuvOffsets(input.GetInputColor(), y, u, v);
  return {input.GetInputYDataStart() + y, input.GetInputUDataStart() + u, input.GetInputVDataStart() + v,
          lumaX, lumaY, chromaX, chromaY};
}
