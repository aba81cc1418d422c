// What the converter settings add to a writer setting: the files to convert, owned, and
// an output folder in place of the output file. Every file's target follows the
// container's extension.
#pragma once

#include "CPersistList.h"
#include "URecordUtils.h"

template <typename Writer, typename File>
class TConverterSetting : public Writer {
public:
  TConverterSetting() : mFiles(true) {}
  TConverterSetting(const TConverterSetting& other) : Writer(other), mFiles(other.mFiles) {}
  TConverterSetting& operator=(const TConverterSetting& other)
  {
    if (&other == this)
      return *this;
    Writer::operator=(other);
    mFiles = other.mFiles;
    return *this;
  }
  ~TConverterSetting() override = default;

  void SaveSelf(CPersistStorage& storage) override
  {
    Writer::SaveSelf(storage);
    mFiles.Save(storage);
  }
  // A file list holding anything but files fails the stream.
  void LoadSelf(CPersistStorage& storage) override
  {
    Writer::LoadSelf(storage);
    mFiles.Load(storage);
    URecordUtils::DropForeignItems(mFiles, File::kType, storage);
  }

  // A folder path ends with its separator; an empty path stays empty.
  CString ValidateFilePath(const char* path) override
  {
    CString folder(path);
    if (folder.IsEmpty())
      return folder;
    char last = folder[folder.GetLength() - 1];
    if (last != '/' && last != '\\')
      folder += '/';
    return folder;
  }
  // The writer's own rule, then every file, in order, takes the new extension.
  void SideEffectSplitterTypeChanged() override
  {
    Writer::SideEffectSplitterTypeChanged();
    CString extension = this->GetFileExtension();
    for (int i = 0; i < GetFileCount(); ++i) {
      if (File* file = GetFile(i))
        file->SetExtension(extension);
    }
  }

  // The setting owns what it is given; a null file is ignored.
  void AddFile(File* file)
  {
    if (!file)
      return;
    file->SetExtension(this->GetFileExtension());
    mFiles.Add(file);
  }
  // Hands the file back to the caller, who deletes it.
  void RemoveFile(File* file) { mFiles.Remove(file); }
  int GetFileCount() const { return mFiles.GetItemCount(); }
  File* GetFile(int index) const { return URecordUtils::GetItem<File>(mFiles, index); }
  int GetFileIndex(const File* file) const { return mFiles.GetIndex(file); }
  // Listeners of file additions and removals subscribe here.
  CPersistList* GetFiles() { return &mFiles; }

private:
  CPersistList mFiles;
};
