/*
 * Keeps an output file's extension and a video output in step with the export settings. A changed
 * container type leads to UpdateFile, and a changed compressor kind leads to UpdateVideoOutput.
 * SetMedia binds the settings with their codec and output and then updates the file. SetFile only
 * binds, so a file bound after the settings gets its extension at the next Update or container
 * change.
 */
#include "CVideoWriterMonitor2.h"

#include "CPersistFile.h"
#include "CVideoType.h"
#include "UContainerUtils.h"
#include "UDvFormat.h"
#include "UMonitorUtils.h"

bool CVideoWriterMonitor2::ListenToMessage(long message, const void* p, const void* q)
{
  if (message == 0)
    UMonitorUtils::Forget(p, mVideoType, mFile, mVideoCodec, mVideoOutput);
  return CListener::ListenToMessage(message, p, q);
}

bool CVideoWriterMonitor2::Respond(long what, CBroadcaster* broadcaster, long a, long b)
{
  if (broadcaster == mVideoType && what == CMediaInfo::kSplitterTypeChanged) {
    UpdateFile();
    return true;
  }
  if (broadcaster == mVideoCodec && what == CVideoCodec::kVideoTypeChanged) {
    UpdateVideoOutput();
    return true;
  }
  return CListener::Respond(what, broadcaster, a, b);
}

void CVideoWriterMonitor2::SetMedia(CVideoType* type)
{
  if (type == mVideoType)
    return;
  UMonitorUtils::Bind(this, mVideoType, type);
  // Codec and output are members of the settings record, so a null record must release them too.
  SetVideoCodec(type ? &type->GetVideoCodec() : nullptr);
  SetVideoOutput(type ? &type->GetVideoOutput() : nullptr);
  Update();
}

void CVideoWriterMonitor2::SetFile(CPersistFile* file)
{
  UMonitorUtils::Bind(this, mFile, file);
}

void CVideoWriterMonitor2::SetVideoCodec(CVideoCodec* codec)
{
  UMonitorUtils::Bind(this, mVideoCodec, codec);
}

void CVideoWriterMonitor2::SetVideoOutput(CVideoOutput* output)
{
  UMonitorUtils::Bind(this, mVideoOutput, output);
}

CString CVideoWriterMonitor2::GetFileExtension() const
{
  // With no settings bound the result is an empty string.
  return mVideoType ? UContainerUtils::GetFileExtension(mVideoType->GetSplitterType(), "wmv") : CString();
}

void CVideoWriterMonitor2::Update()
{
  UpdateFile();
}

void CVideoWriterMonitor2::UpdateFile()
{
  if (mFile)
    mFile->ReplaceExtension(GetFileExtension());
}

void CVideoWriterMonitor2::UpdateVideoOutput()
{
  // Only DV puts demands on the output here; a change to another compressor leaves the output as
  // it stands and does not bring back earlier values.
  if (!mVideoCodec || mVideoCodec->GetVideoType() != kVideoDv || !mVideoOutput)
    return;
  // Conform receives the keep-size flag as a getter and setter pair, so it can change the flag
  // through the validating setter.
  UDvFormat::Conform(*mVideoOutput, &CVideoOutput::GetKeepSize, &CVideoOutput::SetKeepSize);
}
