// qzmedia's persistent classes, registered when the library loads in the order of this
// table and unregistered in reverse when it unloads. The order decides which class
// answers a code that two classes share: the settings records come first, then the
// media files, the records in name order, and the batches and screen settings last.
#include "CAudioCodec.h"
#include "CAudioInfo.h"
#include "CAudioInput.h"
#include "CAudioType.h"
#include "CConvertVideo.h"
#include "CImageInfo.h"
#include "CMediaInfo.h"
#include "CPersistFile.h"
#include "CSlideInfo.h"
#include "CSlideShow.h"
#include "CVideoCodec.h"
#include "CVideoInfo.h"
#include "CVideoInput.h"
#include "CVideoOutput.h"
#include "CVideoType.h"
#include "CWmCodec.h"

// A class's factory and initialisation, then its metaclass, which registers at once.
#define QZ_MEDIA_CLASS(Class)                      \
  CPersistObject* Class::Create()                  \
  {                                                \
    return new Class;                              \
  }                                                \
  bool Class::Initialize()                         \
  {                                                \
    sMetaClass.SetType(Class::kType);              \
    sMetaClass.SetNewObjectFunc(Class::Create);    \
    return true;                                   \
  }                                                \
  QZ_REGISTER_PERSIST_CLASS(Class)

QZ_MEDIA_CLASS(CAudioCodec)
QZ_MEDIA_CLASS(CAudioInfo)
QZ_MEDIA_CLASS(CAudioInput)
QZ_MEDIA_CLASS(CAudioType)
QZ_MEDIA_CLASS(CConvertVideo)
QZ_MEDIA_CLASS(CImageInfo)
QZ_MEDIA_CLASS(CMediaInfo)
QZ_MEDIA_CLASS(CPersistFile)
QZ_MEDIA_CLASS(CSlideInfo)
QZ_MEDIA_CLASS(CSlideShow)
QZ_MEDIA_CLASS(CVideoCodec)
QZ_MEDIA_CLASS(CVideoInfo)
QZ_MEDIA_CLASS(CVideoInput)
QZ_MEDIA_CLASS(CVideoOutput)
QZ_MEDIA_CLASS(CVideoType)
QZ_MEDIA_CLASS(CWmCodec)
