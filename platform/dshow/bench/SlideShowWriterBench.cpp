// Writes three slides of 2, 3 and 1 s (640 × 480, left and right halves in two colours)
// with a 6-second 440 Hz tone through the pulse regulator, the colour space converter,
// Microsoft Video 1, the AVI multiplexer and the File Writer.
#include "CWriterGraph.h"
#include "WriterTestSources.h"

#include <cstdio>

int main(int argc, char** argv)
{
  if (argc != 2) {
    fprintf(stderr, "usage: %s OUTPUT.avi\n", argv[0]);
    return 2;
  }
  if (FAILED(CoInitialize(nullptr)))
    return 1;
  bool written = false;
  {
    CWriterGraph graph;
    IBaseFilter* slides = graph.Add(MakeSlideSource(640, 480, {{{200, 40, 40}, {40, 40, 200}, 2},
                                                               {{40, 200, 40}, {200, 200, 40}, 3},
                                                               {{40, 40, 200}, {200, 40, 200}, 1}}),
                                    "Slides");
    IBaseFilter* tone = graph.Add(MakeToneSource(44100, 2, 6.0), "Tone");
    IBaseFilter* regulator = graph.Add(CLSID_PulseRegulator, "Pulse Regulator");
    IBaseFilter* converter = graph.Add(CLSID_Colour, "RGB Converter");
    IBaseFilter* encoder = graph.AddVideoCompressor("msvc");
    IBaseFilter* mux = graph.Add(CLSID_AviDest, "Avi Mux");
    IBaseFilter* writer = graph.Add(CLSID_FileWriter, "File Writer");
    written = slides && tone && regulator && converter && encoder && mux && writer &&
              SUCCEEDED(graph.SetFile(writer, argv[1])) && graph.Connect(slides, regulator) == S_OK &&
              graph.Connect(regulator, converter) == S_OK && graph.Connect(converter, encoder) == S_OK &&
              graph.Connect(encoder, mux) == S_OK && graph.Connect(tone, mux) == S_OK &&
              graph.Connect(mux, writer) == S_OK && graph.RunToCompletion();
  }
  CoUninitialize();
  if (!written)
    fprintf(stderr, "the slide show was not written\n");
  return written ? 0 : 1;
}
