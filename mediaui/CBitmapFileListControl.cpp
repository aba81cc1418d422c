/*
 * Shows the slides of a CSlideShow as rows and edits the show itself, not the rows. Adding decodes
 * the picture first, then appends a slide holding its path and size. Moving takes a slide out of
 * the show and inserts it at the neighbouring index. Row text and icon are derived from the
 * picture's path, with a fallback for objects that are not slides.
 */
#include "CBitmapFileListControl.h"

#include "CBitmapFileListDisplay.h"
#include "CFilePrompter.h"
#include "CRegistry.h"
#include "UFileUtils.h"

#include <algorithm>
#include <cctype>
#include <string>

BEGIN_MESSAGE_MAP(CBitmapFileListControl, CFileListControl)
ON_WM_CREATE()
END_MESSAGE_MAP()

CBitmapFileListControl::CBitmapFileListControl() : CFileListControl("The following files are not recognizable images:\n")
{
  // Moving depends on this as well: a slide put back into the show counts as a new child, so the
  // selection follows it.
  mSelectNewChildren = true;
}

void CBitmapFileListControl::CreateListHeaders()
{
  // The column numbers must match the cases in GetObjectText.
  InsertColumn(0, "File", LVCFMT_LEFT, 160);
  InsertColumn(1, "Path", LVCFMT_LEFT, 360);
}

UINT CBitmapFileListControl::GetImageListResource(int& cx, int& cy)
{
  cx = cy = 16;
  return kIconStrip;
}

CString CBitmapFileListControl::GetObjectText(CPersistObject* object, int column, bool)
{
  // The type test must precede the static_cast, which checks nothing itself.
  if (!object || !object->IsInstanceOf(CSlideInfo::kType))
    return "Error";
  const CPersistFile& picture = static_cast<CSlideInfo*>(object)->GetImageFile();
  switch (column) {
  case 0: return picture.GetFileNameOnly();
  case 1: return picture.GetPathOnly();
  default: return "Error";
  }
}

long CBitmapFileListControl::GetObjectImage(CPersistObject* object)
{
  if (!object || !object->IsInstanceOf(CSlideInfo::kType))
    return kBitmapIcon;
  std::string extension =
      UFileUtils::GetFileExtension(static_cast<CSlideInfo*>(object)->GetImageFile().GetFileNameOnly());
  // Lower-cased so that "JPG" and "jpg" get the same icon. The lambda takes unsigned char because
  // std::tolower is undefined for negative values, which plain char can give for accented letters.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (extension == "gif")
    return kGifIcon;
  if (extension == "jpg" || extension == "jpeg" || extension == "jfif")
    return kJpegIcon;
  return kBitmapIcon;
}

bool CBitmapFileListControl::AddFile(const char* path)
{
  CSlideShow* show = GetSlideShow();
  // The show is tested first, so no picture is decoded when there is nowhere to put it.
  if (!show || !mLoader.Load(path))
    return false;
  auto* slide = new CSlideInfo;
  slide->GetImageFile().SetFilePath(path);
  slide->SetWidth(static_cast<unsigned short>(mLoader.GetWidth()));
  slide->SetHeight(static_cast<unsigned short>(mLoader.GetHeight()));
  // Appended with the show's duration: a slide keeps its own only when it comes from a
  // document.
  show->AddSlideAt(slide, show->GetSlideCount());
  // Lets go of the picture once its size has been read; the slide refers to the file by path.
  mLoader.Detach();
  return true;
}

void CBitmapFileListControl::Add()
{
  // Declared before the prompter, which is given its address, so it is destroyed after it.
  CRegistry filterMemory("Open", "Graph Type");
  CFilePrompter prompter(&filterMemory);
  prompter.AddFilter("*.bmp", "Windows Bitmap (*.bmp)");
  prompter.AddFilter("*.jpg;*.jpeg;*.jfif", "JPEG Interchange Format(*.jpg;*.jpeg;*.jfif)");
  prompter.AddFilter("*.gif", "Graphic Interchange Format(*.gif)");
  ImportFromPrompt(prompter);
}

CPersistList* CBitmapFileListControl::GetList(CPersistObject* object)
{
  // Only a show has children; a slide yields null and so is a leaf.
  if (!object || !object->IsInstanceOf(CSlideShow::kType))
    return nullptr;
  return &static_cast<CSlideShow*>(object)->GetSlides();
}

CObjectDisplay* CBitmapFileListControl::CreateChildDisplay(CPersistObject* object)
{
  return object ? new CBitmapFileListDisplay(this) : nullptr;
}

void CBitmapFileListControl::MoveUp()
{
  MoveSelected(-1);
}

void CBitmapFileListControl::MoveDown()
{
  MoveSelected(1);
}

int CBitmapFileListControl::OnCreate(LPCREATESTRUCT create)
{
  // Returning -1 from WM_CREATE makes Windows destroy the window; any other base result becomes 0.
  return CObjectListControl::OnCreate(create) == -1 ? -1 : 0;
}

CSlideShow* CBitmapFileListControl::GetSlideShow() const
{
  CPersistObject* object = GetObjectA();
  return object && object->IsInstanceOf(CSlideShow::kType) ? static_cast<CSlideShow*>(object) : nullptr;
}

CSlideInfo* CBitmapFileListControl::GetSelectedSlide()
{
  CPersistObject* item = GetSelectedItem();
  return item && item->IsInstanceOf(CSlideInfo::kType) ? static_cast<CSlideInfo*>(item) : nullptr;
}

void CBitmapFileListControl::MoveSelected(int step)
{
  CSlideInfo* slide = GetSelectedSlide();
  if (!slide)
    return;
  CSlideShow* show = GetSlideShow();
  int index = show->GetSlideIndex(slide), target = index + step;
  // In a show of three, moving index 2 down gives target 3 and moving index 0 up gives -1; both
  // are ignored. A negative index means the slide was not found.
  if (index < 0 || target < 0 || target >= show->GetSlideCount())
    return;
  // The target counts in the list without the slide. Moving B down in A, B, C gives target 2;
  // removal leaves A, C, and inserting at 2 gives A, C, B. The same object goes back in, so
  // RemoveSlide must not destroy it.
  show->RemoveSlide(slide);
  show->AddSlideAt(slide, target);
}
