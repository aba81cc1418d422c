// The panel at the top of an application's window tree that owns one document file: it
// answers File New, Open, Save and Save As, and broadcasts 1222321 when the document's file
// changed.
#pragma once

#include "CBroadcaster.h"
#include "CPanel.h"
#include "CPersistObject.h"

class CTopPanel : public CPanel, public CBroadcaster {
public:
  enum { kDocumentChanged = 1222321 };

  CTopPanel(unsigned int dialogId, CWnd* parent);

  CString& GetFilePath() { return mFilePath; }
  // The document the panel edits; none in the base.
  virtual CPersistObject* GetObjectA() { return nullptr; }
  // Write and read the document at the current path; false when that failed.
  virtual bool SaveData();
  virtual bool LoadData();
  // Reads the document at `path`, refreshes and announces. When it cannot be read the
  // earlier path stays, so a later Save never writes over the file that failed to open.
  virtual bool LoadData(const char* path);

protected:
  void DoDataExchange(CDataExchange*) override {}
  afx_msg void OnUpdateFileNew(CCmdUI*) {}
  afx_msg void OnUpdateFileOpen(CCmdUI*) {}
  afx_msg void OnUpdateFileSaveAs(CCmdUI*) {}
  afx_msg void OnUpdateFileSave(CCmdUI*) {}
  afx_msg void OnFileNew();
  afx_msg void OnFileOpen();
  afx_msg void OnFileSaveAs();
  afx_msg void OnFileSave();
  DECLARE_MESSAGE_MAP()

  CString mFilePath;
  // A subclass sets those of its document kind, such as "Pictavo (*.ptv)" and "*.ptv".
  CString mFilterDescription = "Test (*.tst)";
  CString mFilterPattern = "*.tst";
};
