/*
 * Stores a path, splits it into name and folder, and swaps its extension. ReplaceExtension builds
 * the new path with PathWithExtension and gives it to SetFilePath, so it is validated and handled
 * like any other path change.
 */
#include "CPersistFile.h"

#include "UFileUtils.h"
#include "UPersistUtils.h"
#include "URecordUtils.h"

bool CPersistFile::SetFilePath(const char* path)
{
  return URecordUtils::Change(this, mFilePath, ValidateFilePath(path), kFilePathChanged,
                                &CPersistFile::SideEffectFilePathChanged);
}

CString CPersistFile::GetFileNameOnly() const
{
  return UFileUtils::GetFileNameOnly(mFilePath);
}

CString CPersistFile::GetPathOnly() const
{
  return UFileUtils::GetPathOnly(mFilePath);
}

void CPersistFile::ReplaceExtension(const char* extension)
{
  SetFilePath(PathWithExtension(mFilePath, extension));
}

CString CPersistFile::PathWithExtension(const CString& path, const char* extension)
{
  const std::string& text = path.Str();
  size_t dot = text.rfind('.');
  size_t separator = text.find_last_of("/\\");
  // In "a.b/clip" the dot is at 1 and the name starts at 4, so the dot belongs to the folder and
  // the path comes back unchanged.
  size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  // A dot that starts the file name (".profile") begins a name, not an extension.
  if (dot == std::string::npos || dot <= nameStart)
    return path;
  CString replaced(text.substr(0, dot));
  // The extension is passed without its dot: "clip.avi" with "mp4" gives "clip.mp4". Null counts
  // as empty and gives "clip".
  if (extension && *extension) {
    replaced += '.';
    replaced += extension;
  }
  return replaced;
}

void CPersistFile::SaveSelf(CPersistStorage& storage)
{
  CPersistObject::SaveSelf(storage);
  storage.Save(static_cast<const char*>(mFilePath));
}

void CPersistFile::LoadSelf(CPersistStorage& storage)
{
  CPersistObject::LoadSelf(storage);
  UPersistUtils::Load(storage, mFilePath);
}
