#include "CBitmapFileListControl.h"

#include "CBitmapFileListDisplay.h"
#include "CDropFileList.h"
#include "CFilePrompter.h"
#include "CRegistry.h"
#include "StWaitCursor.h"
#include "UFileUtils.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

BEGIN_MESSAGE_MAP(CBitmapFileListControl, CObjectListControl)
ON_WM_CREATE()
ON_WM_DROPFILES()
END_MESSAGE_MAP()

CBitmapFileListControl::CBitmapFileListControl()
{
  mSelectNewChildren = true;
}

void CBitmapFileListControl::CreateListHeaders()
{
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
  if (!show || !mLoader.Load(path))
    return false;
  auto* slide = new CSlideInfo;
  slide->GetImageFile().SetFilePath(path);
  slide->SetWidth(static_cast<unsigned short>(mLoader.GetWidth()));
  slide->SetHeight(static_cast<unsigned short>(mLoader.GetHeight()));
  // Appended with the show's duration: a slide keeps its own only when it comes from a
  // document.
  show->AddSlideAt(slide, show->GetSlideCount());
  mLoader.Detach();
  return true;
}

void CBitmapFileListControl::Add()
{
  CRegistry filterMemory("Open", "Graph Type");
  CFilePrompter prompter(&filterMemory);
  prompter.AddFilter("*.bmp", "Windows Bitmap (*.bmp)");
  prompter.AddFilter("*.jpg;*.jpeg;*.jfif", "JPEG Interchange Format(*.jpg;*.jpeg;*.jfif)");
  prompter.AddFilter("*.gif", "Graphic Interchange Format(*.gif)");
  if (!prompter.PromptOpen(true))
    return;
  CPointerList files, rejected;
  {
    StWaitCursor wait;
    for (int i = 0; i < prompter.GetSelectedCount(); ++i) {
      CString extension;
      auto* file = new CFilePath;
      file->SetFilePath(prompter.GetFile(i, extension));
      files.Add(file);
    }
    ImportPath(&files, &rejected);
  }
  InformRejectedFiles(&rejected);
  for (int i = 0; i < files.GetItemCount(); ++i)
    delete static_cast<CFilePath*>(files.GetAt(i));
}

void CBitmapFileListControl::Remove()
{
  CSlideInfo* slide = GetSelectedSlide();
  if (!slide)
    return;
  SetSelection(nullptr);
  GetSlideShow()->RemoveSlide(slide);
  delete slide;
}

void CBitmapFileListControl::Clear()
{
  CSlideShow* show = GetSlideShow();
  SetSelection(nullptr);
  if (!show)
    return;
  for (int i = show->GetSlideCount() - 1; i >= 0; --i)
    if (CSlideInfo* slide = show->GetSlide(i)) {
      show->RemoveSlide(slide);
      delete slide;
    }
}

void CBitmapFileListControl::InformRejectedFiles(CPointerList* rejected)
{
  if (!rejected || rejected->GetItemCount() == 0)
    return;
  CString text = "The following files are not recognizable images:\n";
  for (int i = 0; i < rejected->GetItemCount(); ++i)
    if (auto* path = static_cast<CPath*>(rejected->GetAt(i)))
      text += CString("\t") + UFileUtils::GetFileNameOnly(path->GetFilePath()).c_str() + "\n";
  AfxMessageBox(text, MB_OK);
}

CPersistList* CBitmapFileListControl::GetList(CPersistObject* object)
{
  if (!object || !object->IsInstanceOf(CSlideShow::kType))
    return nullptr;
  return &static_cast<CSlideShow*>(object)->GetSlides();
}

CObjectDisplay* CBitmapFileListControl::CreateChildDisplay(CPersistObject* object)
{
  return object ? new CBitmapFileListDisplay(this) : nullptr;
}

void CBitmapFileListControl::ImportPath(CPointerList* paths, CPointerList* rejected)
{
  if (!paths)
    return;
  // The count is read again each time: importing may reach code that changes the list.
  for (int i = 0; i < paths->GetItemCount(); ++i)
    if (auto* path = static_cast<CPath*>(paths->GetAt(i)))
      ImportPath(path, rejected);
}

void CBitmapFileListControl::ImportPath(CPath* path, CPointerList* rejected)
{
  if (!path)
    return;
  if (path->IsDir())
    ImportPath(static_cast<CDirectoryPath*>(path), rejected);
  else
    ImportFile(path, rejected);
}

void CBitmapFileListControl::ImportPath(CDirectoryPath* folder, CPointerList* rejected)
{
  if (!folder)
    return;
  for (int i = 0; i < folder->GetPathCount(); ++i)
    ImportPath(folder->GetPath(i), rejected);
}

void CBitmapFileListControl::ImportPath(CFilePath* file, CPointerList* rejected)
{
  ImportFile(file, rejected);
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
  return CObjectListControl::OnCreate(create) == -1 ? -1 : 0;
}

void CBitmapFileListControl::OnDropFiles(HDROP drop)
{
  std::optional<StWaitCursor> wait(std::in_place);
  // The rejected entries point into the drop list, which lasts until they are shown.
  CDropFileList dropped(drop);
  CPointerList rejected;
  for (int i = 0; i < dropped.GetPathCount(); ++i)
    ImportPath(dropped.GetPath(i), &rejected);
  wait.reset();
  InformRejectedFiles(&rejected);
  Default();
  DragFinish(drop);
}

CSlideShow* CBitmapFileListControl::GetSlideShow() const
{
  CPersistObject* object = GetObjectA();
  return object && object->IsInstanceOf(CSlideShow::kType) ? static_cast<CSlideShow*>(object) : nullptr;
}

CSlideInfo* CBitmapFileListControl::GetSelectedSlide() const
{
  CObjectDisplay* selection = GetSelection();
  CPersistObject* object = selection ? selection->GetObjectA() : nullptr;
  return GetSlideShow() && object && object->IsInstanceOf(CSlideInfo::kType) ? static_cast<CSlideInfo*>(object)
                                                                              : nullptr;
}

void CBitmapFileListControl::ImportFile(CPath* file, CPointerList* rejected)
{
  if (file && !AddFile(file->GetFilePath()) && rejected)
    rejected->Add(file);
}

void CBitmapFileListControl::MoveSelected(int step)
{
  CSlideInfo* slide = GetSelectedSlide();
  if (!slide)
    return;
  CSlideShow* show = GetSlideShow();
  int index = show->GetSlideIndex(slide), target = index + step;
  if (index < 0 || target < 0 || target >= show->GetSlideCount())
    return;
  show->RemoveSlide(slide);
  show->AddSlideAt(slide, target);
}
