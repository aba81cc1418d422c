// A batch: the output settings of CAudioWriter and the jobs it works through, in order.
// Clean leaves the jobs; a load replaces them.
#pragma once

#include "CAudioReader.h"
#include "CAudioWriter.h"
#include "CPersistList.h"
#include "URecordUtils.h"

class CMediaBatch : public CAudioWriter {
  QZ_PERSIST_CLASS(CMediaBatch)

public:
  static const long kType = 'mebc';

  CMediaBatch();
  CMediaBatch(const CMediaBatch& other);
  CMediaBatch& operator=(const CMediaBatch& other);
  ~CMediaBatch() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CAudioWriter::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CMediaBatch(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  // A job list holding anything but jobs fails the stream.
  void LoadSelf(CPersistStorage& storage) override;

  // The batch owns what it is given; a null job is ignored.
  void AddFile(CAudioReader* reader);
  // Hands the job back to the caller, who deletes it.
  void RemoveFile(CAudioReader* reader) { mFiles.Remove(reader); }
  int GetFileCount() const { return mFiles.GetItemCount(); }
  CAudioReader* GetFile(int index) const { return URecordUtils::GetItem<CAudioReader>(mFiles, index); }
  int GetFileIndex(const CAudioReader* reader) const { return mFiles.GetIndex(reader); }
  // Listeners of job additions and removals subscribe here.
  CPersistList* GetFiles() { return &mFiles; }

private:
  CPersistList mFiles;
};
