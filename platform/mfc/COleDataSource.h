// The source side of a drag: data cached by clipboard format, offered through an
// IDataObject while DoDragDrop runs. Cached blocks belong to the source.
#pragma once

#include "CObject.h"
#include "com_dragdrop.h"

class COleDataSource : public CObject {
public:
  COleDataSource();
  COleDataSource(const COleDataSource&) = delete;
  COleDataSource& operator=(const COleDataSource&) = delete;
  ~COleDataSource() override;

  // Takes the block; a format cached again replaces its block.
  void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, LPFORMATETC formatEtc = nullptr);
  void Empty();
  // The effect the target chose, or DROPEFFECT_NONE when the drag was cancelled or refused.
  DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  IDataObject* GetDataObject() const { return m_pDataObject; }

private:
  IDataObject* m_pDataObject;
};
