/*
 * Turns a container type and audio settings into a writer group on the graph, and removes the
 * output file after a failed run. CreateOutputFilters picks the group, hands it over, copies the
 * settings into it and then creates it, so the settings have to be made before that call. Play
 * judges a failed start by comparing the file before and after, while ListenToMessage deals with
 * an abort in the middle of a run.
 */
#include "CAudioWriterAdministrator.h"

#include "CAviAudioWriterFilters.h"
#include "CMp3AudioWriterFilters.h"
#include "CWavAudioWriterFilters.h"
#include "CWmaAudioWriterFilters.h"
#include "CDirectShowGraph.h"
#include "UDirectoryUtils.h"

#include <filesystem>
#include <system_error>

CAudioWriterAdministrator::~CAudioWriterAdministrator()
{
  // The groups go before the settings they were given.
  CAudioWriterAdministrator::Release();
}

void CAudioWriterAdministrator::SetFilePath(const char* path)
{
  // A null path becomes an empty one and stays empty. With /home/u as the current folder,
  // out/a.wav is kept as /home/u/out/a.wav; if the folder cannot be read, the text is kept as
  // given.
  std::error_code error;
  std::filesystem::path given(path ? path : "");
  std::filesystem::path absolute = given.empty() || given.is_absolute() ? given : std::filesystem::absolute(given, error);
  mFilePath = (error ? given : absolute).string().c_str();
}

bool CAudioWriterAdministrator::Play()
{
  std::error_code error;
  std::filesystem::path path(static_cast<const char*>(GetFilePath()));
  // Taken before the run, because afterwards nothing else tells an untouched older file from one
  // the writer emptied. An existing file with an unchanged write time is kept.
  bool existed = std::filesystem::exists(path, error);
  std::filesystem::file_time_type written = existed ? std::filesystem::last_write_time(path, error)
                                                    : std::filesystem::file_time_type();
  if (CDirectShowAdministrator::Play())
    return true;
  Stop();
  // The writer opened the file (new, or emptied) before the run failed: it is not the user's.
  if (std::filesystem::exists(path, error) && (!existed || std::filesystem::last_write_time(path, error) != written))
    std::filesystem::remove(path, error);
  return false;
}

bool CAudioWriterAdministrator::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == CDirectShowGraph::kStreamAborted && GetGraph()) {
    // The run had opened the file; what it wrote up to the error is no whole file.
    Stop();
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(static_cast<const char*>(GetFilePath())), error);
  }
  return CDirectShowAdministrator::ListenToMessage(message, p, q);
}

bool CAudioWriterAdministrator::CreateOutputFilters()
{
  if (!UDirectoryUtils::EstablishPath(GetFilePath()))
    return false;
  CAudioWriterFilters* group = nullptr;
  switch (GetSplitterType()) {
  case kSplitterAvi: {
    auto* avi = new CAviAudioWriterFilters(GetGraph());
    avi->SetAudioType(GetAudioType());
    group = avi;
    break;
  }
  case kSplitterMp3:
    group = new CMp3AudioWriterFilters(GetGraph());
    break;
  case kSplitterWindowsMedia:
    group = new CWmaAudioWriterFilters(GetGraph());
    break;
  case kSplitterWav:
    group = new CWavAudioWriterFilters(GetGraph());
    break;
  default:
    return false;
  }
  SetOutputFilters(group);
  ConfigAudioWriterFilters(*group);
  return group->Create();
}

void CAudioWriterAdministrator::ConfigAudioWriterFilters(CAudioWriterFilters& group) const
{
  // An audio bit rate left at 0 replaces the group's own default, and the search for the nearest
  // rate then settles on the lowest one offered.
  group.SetFilePath(GetFilePath());
  group.SetSampleRate(GetSampleRate());
  group.SetBitsPerSample(GetBitsPerSample());
  group.SetChannelCount(GetChannelCount());
  group.SetBitrate(GetAudioBitrate());
}
