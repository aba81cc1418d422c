/*
 * Wraps a COM still-picture source as an input filter: Create makes the source, gives it the frame
 * size and then the slides, and Release lets go of the pin, the filter and the interface in turn.
 */
#include "CSlideShowFilter.h"

#include "IStillPictures.h"
#include "UComInterfaces.h"

CSlideShowFilter::CSlideShowFilter(CDirectShowGraph* graph, const char* name)
    : CInputFilter(graph, name), mVideoOut(this, "Video Out", false)
{
  mClassId = CLSID_StillPicturesSource;
  mVideoOut.SetMediaType(MEDIATYPE_Video, GUID_NULL);
}

CSlideShowFilter::~CSlideShowFilter()
{
  CSlideShowFilter::Release();
}

bool CSlideShowFilter::Create()
{
  if (!CreateConfigured(IID_IStillPictures, mSlides))
    return false;
  mSlides->SetBitmapWidth(GetSlideWidth());
  mSlides->SetBitmapHeight(GetSlideHeight());
  // A refused slide is remembered but does not end the loop, so the later ones are still offered.
  bool allTaken = true;
  for (int i = 0; i < GetSlideCount(); ++i) {
    const SSlideEntry* slide = GetSlide(i);
    if (slide && FAILED(mSlides->AddFile(slide->path, slide->seconds, slide->aspectRatio)))
      allTaken = false;
  }
  ResetSlides();
  return allTaken;
}

void CSlideShowFilter::Release()
{
  // The cached pin holds the source too: it goes with the filter.
  mVideoOut.Release();
  CInputFilter::Release();
  UComInterfaces::Release(mSlides);
}
