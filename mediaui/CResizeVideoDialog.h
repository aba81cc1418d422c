// The output video size of a converter: width, height and frame rate of the dialog's own
// copy of a video writer setting, each committed from its field and shown back as the
// setting's validation left it. The caller copies the setting back after IDOK.
#pragma once

#include "CEntryField.h"
#include "CListener.h"
#include "CVideoWriterSetting.h"
#include "afx.h"

class CResizeVideoDialog : public CDialog, public CListener {
public:
  enum {
    kTemplate = 132,
    kWidthLabel = 11014,
    kHeightLabel = 11016,
    kFrameRateLabel = 1038,
    kWidthField = 1036,
    kHeightField = 1037,
    kFrameRateField = 1039,
  };

  explicit CResizeVideoDialog(CWnd* parent = nullptr);
  ~CResizeVideoDialog() override = default;

  // Copied in before DoModal.
  void SetSetting(CVideoWriterSetting& setting);
  CVideoWriterSetting& GetSetting() { return mSetting; }

  // A field's commit enters its value; every commit is answered.
  bool ListenToMessage(long message, const void* p, const void* q) override;
  bool Respond(long what, CBroadcaster* broadcaster, long a, long b) override;

  void EnterWidth();
  void EnterHeight();
  void EnterFrameRate();
  void ReflectWidth();
  void ReflectHeight();
  void ReflectFrameRate();

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

private:
  CVideoWriterSetting mSetting;
  CEntryField mFrameRate;
  CEntryField mHeight;
  CEntryField mWidth;
};
