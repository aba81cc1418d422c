// What qzcore sets up when it loads, in this order: the stream's tables, the string
// ring, then its persistent classes.
#include "CPersistList.h"
#include "CPersistStorage.h"
#include "UStringBuffer.h"

bool CPersistStorage::sInitialized = CPersistStorage::Initialize();
bool UStringBuffer::sInitialized = UStringBuffer::Initialize();

QZ_REGISTER_PERSIST_CLASS(CPersistList)
