// A file to convert, with the extension of what it becomes and the target's file name
// (the folder is the converter setting's output folder).
#pragma once

#include "CMediaFile.h"

class CConversionMediaFile : public CMediaFile {
  QZ_PERSIST_CLASS(CConversionMediaFile)

public:
  static const long kType = 'cvmf';
  static const long kExtensionChanged = 'cvmg';
  static const long kTargetFileChanged = 'cvmh';

  CConversionMediaFile() = default;
  CConversionMediaFile(const CConversionMediaFile& other) = default;
  CConversionMediaFile& operator=(const CConversionMediaFile& other) = default;
  ~CConversionMediaFile() override = default;

  long GetObjectType() const override { return kType; }
  bool IsInstanceOf(long type) const override { return type == kType || CMediaFile::IsInstanceOf(type); }
  CPersistObject* Clone() const override { return new CConversionMediaFile(*this); }
  void SaveSelf(CPersistStorage& storage) override;
  void LoadSelf(CPersistStorage& storage) override;

  void SideEffectFilePathChanged() override { ResetTargetFileName(); }
  virtual CString ValidateExtension(const char* extension) { return CString(extension); }
  virtual void SideEffectExtensionChanged() { ResetTargetFileName(); }
  virtual CString ValidateTargetFile(const char* name) { return CString(name); }
  virtual void SideEffectTargetFileChanged() {}

  // Without the dot; empty for none.
  bool SetExtension(const char* extension);
  const CString& GetExtension() const { return mExtension; }
  bool SetTargetFile(const char* name);
  const CString& GetTargetFile() const { return mTargetFile; }
  // The target becomes its stem and the extension. The stem is that of the current
  // target, so that a target once named keeps its name when the source moves, or that of
  // the source's file name; either loses only its extension, never a dotted part of the
  // name, so that "take.1.wav" and "take.2.wav" never meet in one target. Without a
  // name yet, the target stays empty.
  void ResetTargetFileName();

private:
  bool ChangeTargetFile(const CString& name, const CString& extension);
  CString GetTargetStem() const;

  CString mExtension;
  CString mTargetFile;
  // The extension the target name ends with: the one it was made with, or the text after
  // the last dot of a name given whole. Not stored: a loaded target that ends with the
  // loaded extension counts as made with it.
  CString mTargetExtension;
};
