// The export dialog: a wizard of pages over copies of a show's output file and video type.
// The output file comes first, then the Windows Media settings or, for AVI, the video
// compressor and audio settings. The caller copies the edited records back after IDOK, so
// Cancel leaves its own records as they were. The container is fixed while the dialog is open.
#pragma once

#include "CAudioCodecPanel.h"
#include "CFilePathPanel.h"
#include "CPersistFile.h"
#include "CVideoCodecPanel.h"
#include "CVideoType.h"
#include "CWindowsMediaPanel.h"
#include "CWmVideoWriterMonitor.h"

#include <vector>

class CExportVideoDialog : public CDialog {
public:
  enum {
    kPageComboId = 11103,
    kPreviousId = 11104,
    kNextId = 11105,
    kPageFrameId = 11106,
  };

  explicit CExportVideoDialog(CWnd* parent = nullptr);
  ~CExportVideoDialog() override = default;

  // Copied in before DoModal.
  void SetFile(CPersistFile& file);
  void SetVideoType(CVideoType& type);
  CPersistFile& GetFile() { return mFile; }
  CVideoType& GetVideoType() { return mVideoType; }

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  // Refused while the output path is empty: the file page comes back with a message.
  void OnOK() override;

  afx_msg void OnSelchangeComboPage();
  afx_msg void OnButtonPrev();
  afx_msg void OnButtonNext();
  DECLARE_MESSAGE_MAP()

private:
  bool IsAvi() const;
  // The pages in the page combo's order.
  std::vector<CPanel*> Pages();
  void AddPage(const char* name, CPanel& page, unsigned int templateId);
  // Shows the page the combo selects, hides the others and enables Previous and Next.
  void ReflectPage();

  CPersistFile mFile;
  CVideoType mVideoType;
  CWmVideoWriterMonitor mWriterMonitor;
  CFilePathPanel mFilePage;
  CVideoCodecPanel mVideoPage;
  CAudioCodecPanel mAudioPage;
  CWindowsMediaPanel mWindowsMediaPage;
  CStatic mPageFrame;
  CButton mNext;
  CButton mPrevious;
  CComboBox mPageCombo;
};
