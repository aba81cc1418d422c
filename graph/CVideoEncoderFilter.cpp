/*
 * Wraps an installed video compressor: Create makes the filter and asks it for two optional
 * interfaces, one for the codec's dialogs and state, one for its compression settings. Either may
 * be null: without the first the dialog and state methods answer false, without the second the
 * quality is skipped. Release drops both before the filter.
 */
#include "CVideoEncoderFilter.h"

#include "UComInterfaces.h"
#include "dshow_writers.h"

CVideoEncoderFilter::CVideoEncoderFilter(CDirectShowGraph* graph, const char* name) : CInOutFilter(graph, name)
{
  MakePins("Video In", "Video Out", MEDIATYPE_Video);
}

CVideoEncoderFilter::~CVideoEncoderFilter()
{
  CVideoEncoderFilter::Release();
}

bool CVideoEncoderFilter::Create()
{
  if (!CInOutFilter::Create())
    return false;
  GetFilter()->SetSyncSource(nullptr);
  mDialogs = UComInterfaces::Query<IAMVfwCompressDialogs>(GetFilter(), IID_IAMVfwCompressDialogs);
  mCompression = UComInterfaces::Query<IAMVideoCompression>(GetFilter(), IID_IAMVideoCompression);
  // The interface takes quality as a fraction, so 50 percent is passed as 0.5. The result is not
  // checked, and Create succeeds even if the codec refuses the value.
  if (mCompression)
    mCompression->put_Quality(mQuality * 0.01);
  return true;
}

void CVideoEncoderFilter::Release()
{
  UComInterfaces::Release(mDialogs);
  UComInterfaces::Release(mCompression);
  CInOutFilter::Release();
}

bool CVideoEncoderFilter::ShowDialog(int dialog, HWND parent, bool query)
{
  if (!mDialogs)
    return false;
  HRESULT result = mDialogs->ShowDialog(dialog, parent);
  // A codec answers a question with S_OK for yes and S_FALSE for no.
  return query ? result == S_OK : SUCCEEDED(result);
}

bool CVideoEncoderFilter::HasAboutDialog()
{
  return ShowDialog(VfwCompressDialog_QueryAbout, nullptr, true);
}

bool CVideoEncoderFilter::PromptAboutDialog(HWND parent)
{
  return ShowDialog(VfwCompressDialog_About, parent, false);
}

bool CVideoEncoderFilter::HasSettingDialog()
{
  return ShowDialog(VfwCompressDialog_QueryConfig, nullptr, true);
}

bool CVideoEncoderFilter::PromptSettingDialog(HWND parent)
{
  return ShowDialog(VfwCompressDialog_Config, parent, false);
}

bool CVideoEncoderFilter::SetData(CHandle* state)
{
  return mDialogs && state && SUCCEEDED(mDialogs->SetState(state->GetBuffer(), int(state->GetSize())));
}

bool CVideoEncoderFilter::GetData(CHandle* state)
{
  // The state is read in two calls: the first, without a buffer, asks for the size, and the second
  // fills the handle allocated to it.
  int size = 0;
  if (!mDialogs || !state || FAILED(mDialogs->GetState(nullptr, &size)) || size < 0)
    return false;
  state->Allocate((unsigned long)size, true);
  return SUCCEEDED(mDialogs->GetState(state->GetBuffer(), &size));
}
