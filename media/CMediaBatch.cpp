/*
 * Copies, saves and loads the job list along with the audio writer's settings, which come first
 * each time.
 */
#include "CMediaBatch.h"

CMediaBatch::CMediaBatch() : mFiles(true) {}

CMediaBatch::CMediaBatch(const CMediaBatch& other) : CAudioWriter(other), mFiles(other.mFiles) {}

CMediaBatch& CMediaBatch::operator=(const CMediaBatch& other)
{
  if (&other == this)
    return *this;
  CAudioWriter::operator=(other);
  mFiles = other.mFiles;
  return *this;
}

void CMediaBatch::AddFile(CAudioReader* reader)
{
  if (reader)
    mFiles.Add(reader);
}

void CMediaBatch::SaveSelf(CPersistStorage& storage)
{
  CAudioWriter::SaveSelf(storage);
  mFiles.Save(storage);
}

void CMediaBatch::LoadSelf(CPersistStorage& storage)
{
  CAudioWriter::LoadSelf(storage);
  mFiles.Load(storage);
  // Has to follow the list's load, because it works on the items just read and needs the storage
  // to report a foreign one.
  URecordUtils::DropForeignItems(mFiles, CAudioReader::kType, storage);
}
