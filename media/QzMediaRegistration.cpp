// qzmedia's persistent classes, registered when the library loads in the order of this
// table and unregistered in reverse when it unloads. The order decides which class
// answers a code that two classes share: the settings records come first, then the
// media files, the records in name order, and the batches and screen settings last.
#include "CAudioBatch.h"
#include "CAudioCaptureSetting.h"
#include "CAudioCodec.h"
#include "CAudioConverterSetting.h"
#include "CAudioInfo.h"
#include "CAudioInput.h"
#include "CAudioReader.h"
#include "CAudioSource.h"
#include "CAudioType.h"
#include "CAudioWriter.h"
#include "CAudioWriterSetting.h"
#include "CBatchVideoConverterSetting.h"
#include "CConversionMediaFile.h"
#include "CConversionVideoFile.h"
#include "CConvertVideo.h"
#include "CHotKey.h"
#include "CImageInfo.h"
#include "CImageReader.h"
#include "CMediaBatch.h"
#include "CMediaFile.h"
#include "CMediaInfo.h"
#include "CPersistFile.h"
#include "CScreenCaptureSetting.h"
#include "CScreenRecorderSetting.h"
#include "CSlideInfo.h"
#include "CSlideShow.h"
#include "CVideoBatch.h"
#include "CVideoCaptureSetting.h"
#include "CVideoCodec.h"
#include "CVideoConverterSetting.h"
#include "CVideoInfo.h"
#include "CVideoInput.h"
#include "CVideoOutput.h"
#include "CVideoType.h"
#include "CVideoWriterSetting.h"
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

QZ_MEDIA_CLASS(CAudioCaptureSetting)
QZ_MEDIA_CLASS(CAudioConverterSetting)
QZ_MEDIA_CLASS(CAudioWriterSetting)
QZ_MEDIA_CLASS(CBatchVideoConverterSetting)
QZ_MEDIA_CLASS(CVideoCaptureSetting)
QZ_MEDIA_CLASS(CVideoConverterSetting)
QZ_MEDIA_CLASS(CVideoWriterSetting)
QZ_MEDIA_CLASS(CConversionMediaFile)
QZ_MEDIA_CLASS(CConversionVideoFile)
QZ_MEDIA_CLASS(CMediaFile)
QZ_MEDIA_CLASS(CAudioCodec)
QZ_MEDIA_CLASS(CAudioInfo)
QZ_MEDIA_CLASS(CAudioInput)
QZ_MEDIA_CLASS(CAudioReader)
QZ_MEDIA_CLASS(CAudioSource)
QZ_MEDIA_CLASS(CAudioType)
QZ_MEDIA_CLASS(CAudioWriter)
QZ_MEDIA_CLASS(CConvertVideo)
QZ_MEDIA_CLASS(CHotKey)
QZ_MEDIA_CLASS(CImageInfo)
QZ_MEDIA_CLASS(CImageReader)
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
QZ_MEDIA_CLASS(CAudioBatch)
QZ_MEDIA_CLASS(CMediaBatch)
QZ_MEDIA_CLASS(CScreenCaptureSetting)
QZ_MEDIA_CLASS(CScreenRecorderSetting)
QZ_MEDIA_CLASS(CVideoBatch)
