// One picture job: the picture file and its size and aspect ratio.
#pragma once

#include "CImageInfo.h"
#include "CPersistFile.h"

// Joins a path record and an image record into one persistent job. Both parts are held by value,
// so copying or cloning the job copies them with it. The job has no setters or change codes of its
// own: callers edit the parts through the references that the non-const getters return, and those
// references are valid only while the job exists.
class CImageReader : public CPersistObject {
  QZ_PERSIST_CLASS(CImageReader)

public:
  static const long kType = 'imrd';

  CImageReader() = default;
  CImageReader(const CImageReader& other) = default;
  CImageReader& operator=(const CImageReader& other) = default;
  ~CImageReader() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CPersistObject::IsInstanceOf(type); }
  void Clean() override;
  CPersistObject* Clone() const override { return new CImageReader(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  CPersistFile& GetInputFile() { return mInputFile; }
  const CPersistFile& GetInputFile() const { return mInputFile; }
  CImageInfo& GetImageInfo() { return mImageInfo; }
  const CImageInfo& GetImageInfo() const { return mImageInfo; }

private:
  CPersistFile mInputFile;
  CImageInfo mImageInfo;
};
