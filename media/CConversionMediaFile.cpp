/*
 * Makes a target file name from a stem and the chosen extension, and makes it again when the
 * source path or the extension changes. The side effect hooks of both lead to ResetTargetFileName,
 * which gets the stem, adds the extension and stores the result through ChangeTargetFile. That
 * method also records which extension the name ends with, so the next round knows what to cut.
 */
#include "CConversionMediaFile.h"

#include "CPersistFile.h"
#include "UFileUtils.h"
#include "UPersistUtils.h"
#include "URecordUtils.h"

namespace {

// name without "." + extension when it ends with it; an empty extension leaves it whole.
CString CutExtension(const CString& name, const CString& extension)
{
  CString suffix = "." + extension;
  // At least one character must remain before the suffix: "take.1.wav" with "wav" gives "take.1",
  // while ".wav" stays whole.
  if (extension.IsEmpty() || name.GetLength() <= suffix.GetLength() || name.Right(suffix.GetLength()) != suffix)
    return name;
  return name.Left(name.GetLength() - suffix.GetLength());
}

} // namespace

bool CConversionMediaFile::SetExtension(const char* extension)
{
  return URecordUtils::Change(this, mExtension, ValidateExtension(extension), kExtensionChanged,
                              &CConversionMediaFile::SideEffectExtensionChanged);
}

bool CConversionMediaFile::SetTargetFile(const char* name)
{
  CString given(name);
  return ChangeTargetFile(given, UFileUtils::GetFileExtension(given));
}

bool CConversionMediaFile::ChangeTargetFile(const CString& name, const CString& extension)
{
  // Set before the name, so that a hook run for the new name already finds the extension that
  // belongs to it.
  mTargetExtension = extension;
  return URecordUtils::Change(this, mTargetFile, ValidateTargetFile(name), kTargetFileChanged,
                              &CConversionMediaFile::SideEffectTargetFileChanged);
}

CString CConversionMediaFile::GetTargetStem() const
{
  // With target "take.1.wav" made with "wav", a new extension "mp3" gets the stem "take.1" here
  // and becomes "take.1.mp3".
  if (!mTargetFile.IsEmpty())
    return CutExtension(UFileUtils::GetFileNameOnly(mTargetFile), mTargetExtension);
  return CPersistFile::PathWithExtension(GetFileNameOnly(), "");
}

void CConversionMediaFile::ResetTargetFileName()
{
  // Without a name there is no target yet, not one made of the extension alone.
  CString target = GetTargetStem();
  if (!target.IsEmpty() && !mExtension.IsEmpty())
    target += "." + mExtension;
  ChangeTargetFile(target, mExtension);
}

void CConversionMediaFile::SaveSelf(CPersistStorage& storage)
{
  CMediaFile::SaveSelf(storage);
  storage.Save(static_cast<const char*>(mExtension));
  storage.Save(static_cast<const char*>(mTargetFile));
}

void CConversionMediaFile::LoadSelf(CPersistStorage& storage)
{
  CMediaFile::LoadSelf(storage);
  UPersistUtils::Load(storage, mExtension);
  UPersistUtils::Load(storage, mTargetFile);
  // CutExtension returns the name unchanged if it does not end with the extension, so a difference
  // proves that it does. With "mp3", the target "a.mp3" keeps "mp3", while "a.wav" falls back to
  // "wav".
  bool madeWithExtension = mExtension.IsEmpty() || CutExtension(mTargetFile, mExtension) != mTargetFile;
  mTargetExtension = madeWithExtension ? mExtension : CString(UFileUtils::GetFileExtension(mTargetFile));
}
