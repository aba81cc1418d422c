/*
 * Moves values one by one between the data model's records and the engine's administrators,
 * holding no state of its own. The overload is picked by the static types of both arguments, and
 * the overloads for a whole show, conversion or reader hand their nested records on to the smaller
 * ones. An administrator passed down this way is taken as one of its base classes, so one set of
 * writer functions serves both the slide show export and the converter. Settings go from record to
 * administrator, while the overloads taking a file playback administrator run the other way.
 */
#include "UDirectShowBridge.h"

void UDirectShowBridge::Apply(CSlideShow& show, CSlideShowVideoWriterAdministrator& writer)
{
  const CVideoType& type = show.GetVideoType();
  // Only an AVI export draws its slides at the output's own size. With another splitter type the
  // slides are 640 x 480, while the output size still reaches the writer separately through its
  // width and height.
  if (type.GetSplitterType() == kSplitterAvi) {
    writer.SetSlideWidth(type.GetVideoOutput().GetWidth());
    writer.SetSlideHeight(type.GetVideoOutput().GetHeight());
  } else {
    writer.SetSlideWidth(640);
    writer.SetSlideHeight(480);
  }
  ApplySlides(show, writer);
  ApplyAudioFile(show, writer);
  writer.SetInputDuration(GetInputDuration(show));
  writer.SetFilePath(show.GetOutputFile().GetFilePath());
  Apply(show.GetVideoType(), writer);
  // The overload for the video type does not pass on the audio codec, so without this call the
  // writer would keep its earlier audio settings.
  Apply(show.GetVideoType().GetAudioCodec(), writer);
}

// Playback takes the output size whatever the splitter type, and needs no codec settings or file
// path to write to.
void UDirectShowBridge::Apply(CSlideShow& show, CSlideShowPlaybackAdministrator& player)
{
  const CVideoOutput& output = show.GetVideoType().GetVideoOutput();
  player.SetSlideWidth(output.GetWidth());
  player.SetSlideHeight(output.GetHeight());
  ApplySlides(show, player);
  ApplyAudioFile(show, player);
}

void UDirectShowBridge::Apply(CVideoType& type, CVideoWriterAdministrator& writer)
{
  writer.SetSplitterType(type.GetSplitterType());
  Apply(type.GetVideoCodec(), writer);
  Apply(type.GetVideoOutput(), writer);
  Apply(type.GetWmCodec(), writer);
}

void UDirectShowBridge::Apply(CVideoCodec& codec, CVideoWriterAdministrator& writer)
{
  writer.SetVideoType(codec.GetVideoType());
}

// The keep flags travel beside the explicit size and frame rate; nothing here chooses between
// them.
void UDirectShowBridge::Apply(CVideoOutput& output, CVideoWriterAdministrator& writer)
{
  writer.SetUseInputSize(output.GetKeepSize());
  writer.SetWidth(output.GetWidth());
  writer.SetHeight(output.GetHeight());
  writer.SetUseInputFrameRate(output.GetKeepFrameRate());
  writer.SetFrameRate(output.GetFrameRate());
  writer.SetOutputAspectRatio(output.GetAspectRatio());
  writer.SetScaling(output.GetScaling());
}

void UDirectShowBridge::Apply(CWmCodec& codec, CVideoWriterAdministrator& writer)
{
  writer.SetProfile(codec.GetProfile());
}

void UDirectShowBridge::Apply(CAudioCodec& codec, CAudioWriterAdministrator& writer)
{
  writer.SetAudioType(codec.GetAudioType());
  writer.SetUseOriginal(codec.GetKeepInfo());
  writer.SetSampleRate(codec.GetSampleRate());
  writer.SetChannelCount(codec.GetChannelCount());
  writer.SetBitsPerSample(codec.GetBitsPerSample());
  writer.SetAudioBitrate(codec.GetBitrate());
}

// The output settings go through the general writer overloads, the input's description through the
// converter's own.
void UDirectShowBridge::Apply(CConvertVideo& conversion, CVideoConverterAdministrator& converter)
{
  converter.SetInputFile(conversion.GetInputFile().GetFilePath());
  converter.SetFilePath(conversion.GetOutputFile().GetFilePath());
  Apply(conversion.GetVideoType(), converter);
  Apply(conversion.GetVideoInput(), converter);
}

void UDirectShowBridge::Apply(CVideoInput& input, CVideoConverterAdministrator& converter)
{
  converter.SetInputSplitterType(input.GetSplitterType());
  converter.SetInputVideoType(input.GetVideoInfo().GetVideoType());
  converter.SetInputAudioType(input.GetAudioInfo().GetAudioType());
  converter.SetInputDuration(input.GetDuration());
  converter.SetInputAspectRatio(input.GetVideoInfo().GetAspectRatio());
}

void UDirectShowBridge::Apply(CFilePlaybackAdministrator& player, CAudioInfo& info)
{
  info.SetAudioType(player.GetAudioType());
  info.SetSampleRate(player.GetSampleRate());
  info.SetChannelCount(player.GetChannelCount());
  info.SetBitsPerSample(player.GetBitsPerSample());
}

void UDirectShowBridge::Apply(CFilePlaybackAdministrator& player, CVideoInfo& info)
{
  info.SetVideoType(player.GetVideoType());
  info.SetWidth(player.GetWidth());
  info.SetHeight(player.GetHeight());
  info.SetFrameRate(player.GetFrameRate());
  info.SetAspectRatio(player.GetAspectRatio());
}

void UDirectShowBridge::Apply(CFilePlaybackAdministrator& player, CAudioInput& input)
{
  input.SetSplitterType(player.GetSplitterType());
  input.SetDuration(player.GetDuration());
  Apply(player, input.GetAudioInfo());
}

void UDirectShowBridge::Apply(CFilePlaybackAdministrator& player, CVideoInput& input)
{
  // The cast selects the overload for the audio part. Without it the call would match this same
  // function again and recurse without end.
  Apply(player, static_cast<CAudioInput&>(input));
  Apply(player, input.GetVideoInfo());
}

void UDirectShowBridge::Apply(CFilePlaybackAdministrator& player, CAudioReader& reader)
{
  reader.GetInputFile().SetFilePath(player.GetFilePath());
  Apply(player, reader.GetVideoInput());
}

// Three slides of 5 seconds with a sound track of 12.5 give 15; with a track of 20 they give 20.
// Missing slides add nothing, and a show without slides lasts as long as its sound track.
double UDirectShowBridge::GetInputDuration(const CSlideShow& show)
{
  double slides = 0;
  for (int index = 0; index < show.GetSlideCount(); ++index)
    if (const CSlideInfo* slide = show.GetSlide(index))
      slides += slide->GetDuration();
  double audio = show.GetVideoInput().GetDuration();
  return slides > audio ? slides : audio;
}

void UDirectShowBridge::ApplySlides(const CSlideShow& show, CSlideShowHandler& slides)
{
  // Emptying the list first keeps a repeated call from adding the same slides twice. Null slides
  // are skipped, so the handler can receive fewer than the show's count.
  slides.ResetSlides();
  for (int index = 0; index < show.GetSlideCount(); ++index)
    if (const CSlideInfo* slide = show.GetSlide(index))
      slides.AddSlide(slide->GetImageFile().GetFilePath(), slide->GetAspectRatio(), slide->GetDuration());
}

// The splitter and audio type describe the file at this path, so the three have to be passed
// together.
void UDirectShowBridge::ApplyAudioFile(const CSlideShow& show, CAudioFileHandler& audio)
{
  audio.SetAudioFile(show.GetInputFile().GetFilePath());
  audio.SetAudioFileSplitterType(show.GetVideoInput().GetSplitterType());
  audio.SetAudioFileAudioType(show.GetVideoInput().GetAudioInfo().GetAudioType());
}
