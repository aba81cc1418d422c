// What the playback tests share: releasing interfaces, adding filters by class, the movie
// they play, and windows of the test that the video renderer shows its pictures in, read
// back by grabbing.
#pragma once

#include "dshow.h"
#include "windows.h"

#include <QColor>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

template <typename T>
void Drop(T*& object)
{
  if (object)
    object->Release();
  object = nullptr;
}

// A filter of the class added to the graph under the name, or NULL.
IBaseFilter* AddFilter(IGraphBuilder* graph, REFCLSID clsid, const char16_t* name);

// Two seconds of 64 by 48 pictures at 10 per second, red above and blue below, in an
// MJPEG AVI made by the ffmpeg command; false when it could not be made.
bool MakeRedAboveBlueMovie(const std::string& path);
// A shown top-level window; the mouse and key messages it gets are recorded.
HWND MakePlaybackWindow(int width, int height);
const std::vector<UINT>& DrainedMessages();
void ClearDrainedMessages();
QImage GrabWindow(HWND window);
// The picture of the test movies: red above, blue below, at any scale.
bool ShowsRedAboveBlue(HWND window, int width, int height);
// Runs the user-interface thread until the condition holds; false after five seconds.
bool PumpUntil(const std::function<bool()>& condition);
