// A document's bytes loaded as a slide show, then as every registered persistent class by
// its type code, and as the stream of a whole object that names its own class.
#include "CMetaClass.h"
#include "CPersistObject.h"
#include "CPersistStorage.h"
#include "CSlideShow.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  auto storageOf = [&] {
    CPersistStorage storage;
    storage.SetData(data, size);
    return storage;
  };
  {
    CPersistStorage storage = storageOf();
    CSlideShow show;
    show.Load(storage);
  }
  CPointerList& classes = CMetaClassController::mClassList;
  for (int i = 0; i < classes.GetItemCount(); ++i) {
    long type = static_cast<CMetaClass*>(classes.GetAt(i))->GetType();
    std::unique_ptr<CPersistObject> object(CMetaClassController::CreateOne(type));
    if (!object)
      continue;
    CPersistStorage storage = storageOf();
    object->Load(storage);
  }
  CPersistStorage storage = storageOf();
  delete CPersistObject::LoadComplete(storage);
  return 0;
}
