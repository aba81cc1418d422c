// A converter for live video that acts as a virtual camera: it watches each frame for
// motion, keeps the motion of the last moments, and steers its input rectangle towards
// where things move, the edges gliding there. With a bridge it converts without
// following.
#pragma once

#include "CAutoVideoConverter.h"
#include "CCameraVelocity.h"
#include "CMotionDetector.h"
#include "CPointerList.h"

class CMotionRecord;

class CMotionVideoConverter : public CAutoVideoConverter {
public:
  CMotionVideoConverter();
  // A copy takes the settings and copies of the motion records.
  CMotionVideoConverter(const CMotionVideoConverter& other);
  CMotionVideoConverter& operator=(const CMotionVideoConverter& other);
  ~CMotionVideoConverter() override;

  // Forgets the motion records and drops the scalers, which a format change would leave
  // of the wrong kind.
  void Reset() override;
  void Convert(unsigned char* in, unsigned char* out, double time) override;

  void SetSensitivity(unsigned char sensitivity) { mMotionDetector.SetSensitivity(sensitivity); }
  unsigned char GetSensitivity() const { return mMotionDetector.GetSensitivity(); }
  // Durations of 0.1 seconds or less are ignored.
  void SetMotionDuration(double seconds);
  double GetMotionDuration() const { return mMotionDuration; }
  int GetMotionRecordCount() const { return mMotionRecords.GetItemCount(); }
  const CCameraVelocity& GetCamera() const { return mCamera; }

  using CAutoVideoConverter::NeedBridge;
  virtual bool NeedBridge(unsigned int& width, unsigned int& height);

protected:
  void Initialize() override;
  void ScaleWithoutBridge(unsigned char* in, unsigned char* out) override;

private:
  void MotionInput(unsigned char* in);
  void DeleteRecords();
  void CopyRecords(const CMotionVideoConverter& other);

  CMotionDetector mMotionDetector;
  CCameraVelocity mCamera;
  CPointerList mMotionRecords;  // of owned CMotionRecord
  double mMotionDuration = 1.0;
  double mCurrentTime = 0;
};
